/*
 * Hit test and bounds both derive from one world-space disc, recomputed on each call so that it
 * follows the object.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/core/Object.h"
#include "platform/render/WorldTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

bool CircleCollider2D::IsHit(Vector2 worldPoint) const {
    const Disc disc = WorldDisc();
    // Comparing squared lengths avoids a square root.
    return (worldPoint - disc.centre).SqrMagnitude() <= disc.radius * disc.radius;
}

WorldRect CircleCollider2D::Bounds() const {
    const Disc disc = WorldDisc();
    const Vector2 reach{disc.radius, disc.radius};
    return {disc.centre - reach, disc.centre + reach};
}

CircleCollider2D::Disc CircleCollider2D::WorldDisc() const {
    const WorldTransform world = WorldTransform::Of(GetObject());
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (-3, 2) gives
    // 1.5.
    const float scale = std::max(std::abs(world.scale.x), std::abs(world.scale.y));
    return {world.TransformPoint(offset), std::abs(radius) * scale};
}

} // namespace Platform
