#include "platform/ui/Layout.h"

#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

namespace Platform {
namespace {

// Every frame walks the whole interface twice, so each component is cast once and nothing is
// allocated per object. An object's controllers are gathered before any runs: self controllers first,
// then the rest, each in component order.
void RunPass(Object& root, void (ILayoutController::*pass)()) {
    std::vector<ILayoutController*> controllers;
    std::vector<ILayoutController*> others;
    root.VisitHierarchy(false, [pass, &controllers, &others](const Object& object) {
        controllers.clear();
        others.clear();
        for (const auto& component : object.Components()) {
            auto* controller = dynamic_cast<ILayoutController*>(component.get());
            if (controller && component->IsActiveAndEnabled()) {
                (dynamic_cast<ILayoutSelfController*>(controller) ? controllers : others).push_back(controller);
            }
        }
        controllers.insert(controllers.end(), others.begin(), others.end());
        for (ILayoutController* controller : controllers) {
            (controller->*pass)();
        }
        return true;
    });
}

// The opinion of the highest-priority elements that have one (the largest, among equals).
float Opinion(const RectTransform& rect, float (ILayoutElement::*size)(Axis) const, Axis axis,
              float fallback) {
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (const ILayoutElement* element : rect.GetObject().GetComponents<ILayoutElement>()) {
        if (!dynamic_cast<const Component*>(element)->IsActiveAndEnabled()) {
            continue;
        }
        const float opinion = (element->*size)(axis);
        const int rank = element->LayoutPriority();
        if (opinion < 0 || rank < priority) {
            continue;
        }
        value = rank > priority ? opinion : std::max(value, opinion);
        priority = rank;
    }
    return value;
}

} // namespace

void Layout::Rebuild(Object& root) {
    RunPass(root, &ILayoutController::SetLayoutHorizontal);
    RunPass(root, &ILayoutController::SetLayoutVertical);
}

float Layout::MinSize(const RectTransform& rect, Axis axis) {
    return Opinion(rect, &ILayoutElement::MinSize, axis, 0);
}

float Layout::PreferredSize(const RectTransform& rect, Axis axis) {
    const float preferred = Opinion(rect, &ILayoutElement::PreferredSize, axis, Along(rect.Size(), axis));
    return std::max(preferred, MinSize(rect, axis));
}

float Layout::FlexibleSize(const RectTransform& rect, Axis axis) {
    return Opinion(rect, &ILayoutElement::FlexibleSize, axis, 0);
}

bool Layout::TakesPart(const Object& object) {
    if (!object.ActiveSelf() || !object.GetComponent<RectTransform>()) {
        return false;
    }
    const auto elements = object.GetComponents<LayoutElement>();
    return std::none_of(elements.begin(), elements.end(),
                        [](const LayoutElement* e) { return e->ignoreLayout && e->IsActiveAndEnabled(); });
}

} // namespace Platform
