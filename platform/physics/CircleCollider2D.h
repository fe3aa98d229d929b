#pragma once
// CircleCollider2D: a disc of `radius` world units around the offset point. Under an uneven scale it
// stays round, sized by the larger axis.

#include "platform/physics/Collider2D.h"

namespace Platform {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool IsHit(Vector2 worldPoint) const override;
    WorldRect Bounds() const override;

private:
    struct Disc {
        Vector2 centre;
        float radius;
    };
    Disc WorldDisc() const;
};

} // namespace Platform
