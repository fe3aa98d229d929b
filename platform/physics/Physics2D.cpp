#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"

namespace Platform {

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    Collider2D* best = nullptr;
    int bestOrder = 0;
    Engine::Current().VisitObjects(false, [&](const Object& object) {
        for (const auto& component : object.Components()) {
            auto* collider = dynamic_cast<Collider2D*>(component.get());
            if (!collider || !collider->IsActiveAndEnabled() || !collider->IsHit(worldPoint)) {
                continue;
            }
            // Visiting in hierarchy order, so an equal order later on takes over.
            const int order = collider->SortingOrder();
            if (!best || order >= bestOrder) {
                best = collider;
                bestOrder = order;
            }
        }
        return true;
    });
    return best;
}

} // namespace Platform
