/*
 * Finds the topmost collider under a point in one pass over the registered ones, keeping the best
 * so far. A higher sorting order wins, and ComesLater settles ties.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"

namespace Platform {
namespace {

// Two colliders on one object: the later component is the later in hierarchy order.
bool ComesLater(const Collider2D& candidate, const Collider2D& best) {
    const Object& object = candidate.GetObject();
    if (&object != &best.GetObject()) {
        return Engine::Current().PrecedesInHierarchy(best.GetObject(), object);
    }
    // Whichever of the two is met first is the earlier, so meeting `best` first means the
    // candidate comes later.
    for (const auto& component : object.Components()) {
        if (component.get() == &candidate || component.get() == &best) {
            return component.get() == &best;
        }
    }
    return false;
}

} // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    Collider2D* best = nullptr;
    int bestOrder = 0;
    Engine::Current().ForEachRegistered(ComponentListId::Colliders, [&](Component& component) {
        auto& collider = static_cast<Collider2D&>(component);
        if (!collider.IsHit(worldPoint)) {
            return;
        }
        const int order = collider.SortingOrder();
        // The first hit is taken whatever its order, so the initial 0 does not shut out negative
        // orders.
        if (!best || order > bestOrder || (order == bestOrder && ComesLater(collider, *best))) {
            best = &collider;
            bestOrder = order;
        }
    });
    return best;
}

} // namespace Platform
