/*
 * Works out what the groups on an object and its ancestors add up to. Alpha needs the whole walk,
 * while the two flags can stop at the first group that says no.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Object.h"

namespace Platform {
namespace {

// Calls visit(group) for every enabled group from the object up, while visit returns true.
template <class Visit> void ForEachGroupAbove(const Object& object, Visit&& visit) {
    for (const Object* at = &object; at; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->IsActiveAndEnabled() && !visit(*group)) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::AlphaAt(const Object& object) {
    float alpha = 1;
    ForEachGroupAbove(object, [&alpha](const CanvasGroup& group) {
        // Two nested groups at 0.5 leave 0.25.
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Object& object) {
    bool interactable = true;
    // The assignment is also the returned value, so the first false both ends the walk and stands
    // as the answer. Without an enabled group the initial true remains.
    ForEachGroupAbove(
        object, [&interactable](const CanvasGroup& group) { return interactable = group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Object& object) {
    bool blocks = true;
    ForEachGroupAbove(object, [&blocks](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
    return blocks;
}

} // namespace Platform
