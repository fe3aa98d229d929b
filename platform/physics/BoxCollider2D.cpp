#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Object.h"
#include "platform/render/WorldTransform.h"

#include <cmath>

namespace Platform {

bool BoxCollider2D::IsHit(Vector2 worldPoint) const {
    const WorldTransform world = WorldTransform::Of(GetObject());
    // Into the box's own axes, but kept in world units, so a zero scale gives an empty box rather than
    // a division by zero.
    const Vector2 local =
        WorldTransform::Rotate(worldPoint - world.TransformPoint(offset), -world.rotationDegrees);
    return std::abs(local.x) <= std::abs(size.x * world.scale.x) / 2 &&
           std::abs(local.y) <= std::abs(size.y * world.scale.y) / 2;
}

WorldRect BoxCollider2D::Bounds() const {
    return WorldTransform::Of(GetObject()).BoundsOfBox(offset, size);
}

} // namespace Platform
