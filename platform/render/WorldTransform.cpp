/*
 * Flattens an object's place in the hierarchy into position, angle and scale, then maps local
 * points and boxes through it. Of takes a snapshot, so it must be called again after the object or
 * a parent moves.
 */
#include "platform/render/WorldTransform.h"

#include "platform/core/Object.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;

Vector2 Scaled(Vector2 v, Vector2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

} // namespace

WorldTransform WorldTransform::Of(const Object& object) {
    float degrees = 0;
    // Angles add up along the parents: 30 degrees under a parent turned by 45 gives 75.
    for (const Object* level = &object; level; level = level->Parent()) {
        degrees += level->transform.localRotation;
    }
    return {object.Position().XY(), degrees, object.LossyScale().XY()};
}

Vector2 WorldTransform::Rotate(Vector2 v, float degrees) {
    if (degrees == 0) {
        return v; // the common case stays exact
    }
    const float c = std::cos(degrees * RADIANS_PER_DEGREE);
    const float s = std::sin(degrees * RADIANS_PER_DEGREE);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 WorldTransform::TransformPoint(Vector2 local) const {
    return position + Rotate(Scaled(local, scale), rotationDegrees);
}

WorldRect WorldTransform::BoundsOfBox(Vector2 localCentre, Vector2 localSize) const {
    const Vector2 centre = TransformPoint(localCentre);
    // Absolute values keep the half sizes positive under a mirroring scale, so min stays below
    // max.
    const Vector2 half{std::abs(localSize.x * scale.x) / 2, std::abs(localSize.y * scale.y) / 2};
    // Turning the box's two half axes and adding their lengths per world axis gives the snug fit.
    const Vector2 axisX = Rotate({half.x, 0}, rotationDegrees);
    const Vector2 axisY = Rotate({0, half.y}, rotationDegrees);
    // A 2 x 2 box turned by 45 degrees has half axes reaching about 0.707 each way, so it reaches
    // about 1.414 from its centre on both axes.
    const Vector2 reach{std::abs(axisX.x) + std::abs(axisY.x), std::abs(axisX.y) + std::abs(axisY.y)};
    return {centre - reach, centre + reach};
}

} // namespace Platform
