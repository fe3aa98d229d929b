#pragma once
// WorldTransform: an object's placement in the world flattened to 2-D (position, rotation about z,
// lossy scale), so drawables and colliders map their local shapes exactly as the engine places children.

#include "platform/core/Math.h"
#include "platform/render/WorldRect.h"

namespace Platform {

class Object;

struct WorldTransform {
    Vector2 position;
    float rotationDegrees = 0; // counter-clockwise
    Vector2 scale{1, 1};

    static WorldTransform Of(const Object& object);
    static Vector2 Rotate(Vector2 v, float degrees);

    // A point of the object's own frame: scaled, turned, then moved into place.
    Vector2 TransformPoint(Vector2 local) const;
    // The axis-aligned world rectangle around a local box given by its centre and size.
    WorldRect BoundsOfBox(Vector2 localCentre, Vector2 localSize) const;
};

} // namespace Platform
