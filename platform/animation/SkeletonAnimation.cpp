#include "platform/animation/SkeletonAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <algorithm>

namespace Platform {

void SkeletonAnimation::Awake() {
    state.SetOwnerName("SkeletonAnimation on '" + GetObject().Path() + "'");
}

void SkeletonAnimation::Update() {
    const Clock& clock = Engine::Current().GetClock();
    state.Advance(clock.deltaTime * timeScale, clock.frameCount);
    Apply();
}

void SkeletonAnimation::SetToSetupPose() {
    Pose pose;
    pose.alpha = alpha;
    for (PosedSprite& entry : Sprites()) {
        Lay(entry, *entry.sprite, pose);
    }
}

void SkeletonAnimation::Apply() {
    Pose pose = state.CurrentPose();
    pose.alpha *= alpha;
    for (PosedSprite& entry : Sprites()) {
        Lay(entry, *entry.sprite, pose);
    }
}

std::vector<SkeletonAnimation::PosedSprite>& SkeletonAnimation::Sprites() {
    std::erase_if(posed, [](const PosedSprite& entry) { return !entry.sprite; });
    for (SpriteRenderer* sprite : GetObject().GetComponentsInChildren<SpriteRenderer>(true)) {
        const bool known =
            std::any_of(posed.begin(), posed.end(), [sprite](const auto& e) { return e.sprite == sprite; });
        if (!known) {
            posed.push_back({.sprite = sprite, .base = sprite->color, .shown = sprite->color});
        }
    }
    return posed;
}

void SkeletonAnimation::Lay(PosedSprite& entry, SpriteRenderer& sprite, const Pose& pose) {
    // A sprite faces right unless flipped; moves and turns follow where it faces.
    const float facing = sprite.flipX ? -1.0f : 1.0f;
    const Vector2 offset{pose.offset.x * facing, pose.offset.y};
    const float rotation = pose.rotation * facing;
    Transform& transform = sprite.GetObject().transform;
    transform.localPosition += Vector3(offset - entry.offset);
    transform.localRotation += rotation - entry.rotation;
    entry.offset = offset;
    entry.rotation = rotation;

    // A colour someone else has set since the skeleton last tinted it is the new colour to tint.
    if (!(sprite.color == entry.shown)) {
        entry.base = sprite.color;
    }
    const Color& base = entry.base;
    const Color tinted{Lerp(base.r, pose.tint.r, pose.flash), Lerp(base.g, pose.tint.g, pose.flash),
                       Lerp(base.b, pose.tint.b, pose.flash), base.a * pose.alpha};
    sprite.color = tinted;
    entry.shown = tinted;
}

} // namespace Platform
