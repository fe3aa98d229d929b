#pragma once
// Animation: the stand-in for skeletal animation. A figure has a table of clips (SkeletonClipTable),
// each with a procedural pose (bob, lunge, shake, flash, fade, fall); its animation state sets and
// queues them on tracks and reports completions (AnimationState, TrackEntry); the SkeletonAnimation
// component plays the state on the SpriteRenderers below the figure's object, so play is visible, on
// game time. Interface figures are SkeletonGraphic.

#include "platform/animation/SkeletonBase.h"
#include "platform/render/SpriteRenderer.h"

#include <vector>

namespace Platform {

class SkeletonAnimation : public SkeletonBase {
public:
    SkeletonAnimation() : SkeletonBase("SkeletonAnimation") {}

    // Advances the state by this frame's game time and applies it.
    void Update() override;

protected:
    void Lay(const Pose& pose) override;

private:
    std::vector<Posed<SpriteRenderer>> posed;
};

} // namespace Platform
