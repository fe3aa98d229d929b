#pragma once
// Pose: how far a figure's sprites are moved, turned, tinted and faded from how they were set up.
// Clips sample one at a moment of their pass; tracks add theirs together; a mix blends two.

#include "platform/animation/SkeletonClip.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"

namespace Platform {

struct Pose {
    Vector2 offset;     // world units, towards where the sprite faces on x
    float rotation = 0; // degrees, towards where the sprite faces
    float flash = 0;    // 0..1 of the way to `tint`
    Color tint = Color::White();
    float alpha = 1; // multiplies the sprite's own alpha

    // The clip's pose `time` seconds into a pass (0..duration).
    static Pose Sample(const SkeletonClip& clip, double time);
    // From `from` (weight 0) to `to` (weight 1).
    static Pose Blend(const Pose& from, const Pose& to, float weight);
    // Both poses at once, as two tracks playing together.
    Pose Combined(const Pose& other) const;

    bool operator==(const Pose&) const = default;
};

} // namespace Platform
