/*
 * Plays a figure on its sprites by game time: Update advances the state, and the base class then
 * calls Lay with the resulting pose.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Platform {

void SkeletonAnimation::Update() {
    Advance(Engine::Current().GetClock().deltaTime);
}

void SkeletonAnimation::Lay(const Pose& pose) {
    for (Posed<SpriteRenderer>& entry : Gather(posed)) {
        SpriteRenderer& sprite = *entry.part;
        // A sprite faces right unless flipped; moves and turns follow where it faces.
        const float facing = sprite.flipX ? -1.0f : 1.0f;
        const Vector2 offset{pose.offset.x * facing, pose.offset.y};
        const float rotation = pose.rotation * facing;
        Transform& transform = sprite.GetObject().transform;
        // Adds only the change since the last lay, so moves made by other code survive: going from
        // an offset of 0.2 to 0.5 adds 0.3.
        transform.localPosition += Vector3(offset - entry.offset);
        transform.localRotation += rotation - entry.rotation;
        entry.offset = offset;
        entry.rotation = rotation;
        sprite.color = Tint(entry, pose);
    }
}

} // namespace Platform
