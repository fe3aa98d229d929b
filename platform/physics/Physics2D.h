#pragma once
// Physics: 2-D colliders (box and circle) and the point query that decides what a tap on the world hits.

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace Platform {

class Physics2D {
public:
    // Among the enabled colliders of active objects that contain the point, the one drawn on top: the
    // highest sorting order, ties going to the later object in hierarchy order (scenes in load order,
    // depth first). None when nothing is there. O(enabled colliders): the engine keeps them listed as
    // they are enabled and disabled, so the scene is not walked.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
};

} // namespace Platform
