#pragma once
// WorldRect: an axis-aligned rectangle in world units (y up), what sprites and colliders report as
// their bounds.

#include "platform/core/Math.h"

namespace Platform {

struct WorldRect {
    Vector2 min;
    Vector2 max;

    Vector2 Centre() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
    // Edges included.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const WorldRect&) const = default;
};

} // namespace Platform
