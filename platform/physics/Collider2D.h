#pragma once
// Collider2D: the base of the 2-D shapes a tap can hit. Shapes follow their object's world position,
// rotation and lossy scale; `offset` moves the shape in the object's own frame.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/WorldRect.h"

namespace Platform {

class Collider2D : public Component {
public:
    Collider2D() { JoinRegistry(ComponentListId::Colliders); }

    Vector2 offset;

    // Edges count as inside.
    virtual bool IsHit(Vector2 worldPoint) const = 0;
    virtual WorldRect Bounds() const = 0;
    // The sorting order of the SpriteRenderer on the same object, else 0: what is drawn on top is hit first.
    int SortingOrder() const;
};

} // namespace Platform
