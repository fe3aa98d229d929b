/*
 * Looks up the sprite on each call, so a changed sorting order counts at once.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

int Collider2D::SortingOrder() const {
    const auto* sprite = GetObject().GetComponent<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

} // namespace Platform
