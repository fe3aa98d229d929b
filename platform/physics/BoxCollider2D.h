#pragma once
// BoxCollider2D: a rectangle of `size` world units (before scale) around the offset point; it turns
// with its object.

#include "platform/physics/Collider2D.h"

namespace Platform {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    bool IsHit(Vector2 worldPoint) const override;
    WorldRect Bounds() const override;
};

} // namespace Platform
