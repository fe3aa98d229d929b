/*
 * Lays a skeleton's pose on interface graphics, scaled to canvas units and advanced on unscaled
 * time.
 */
#include "platform/animation/SkeletonGraphic.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Platform {

void SkeletonGraphic::Update() {
    Advance(Engine::Current().GetClock().unscaledDeltaTime);
}

void SkeletonGraphic::Lay(const Pose& pose) {
    for (Posed<Graphic>& entry : Gather(posed)) {
        Graphic& graphic = *entry.part;
        const Vector2 offset = pose.offset * CANVAS_UNITS_PER_WORLD_UNIT;
        RectTransform& rect = graphic.Rect();
        // Only the change since the last pose is added: with 5 units laid before and 8 wanted now,
        // the part moves by 3.
        rect.anchoredPosition += offset - entry.offset;
        graphic.GetObject().transform.localRotation += pose.rotation - entry.rotation;
        entry.offset = offset;
        entry.rotation = pose.rotation;
        graphic.color = Tint(entry, pose);
    }
}

} // namespace Platform
