#include "platform/ui/Layout.h"

#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

namespace Platform {
namespace {

template <class Controller> std::vector<ILayoutController*> EnabledOf(const Object& object) {
    std::vector<ILayoutController*> found;
    for (Controller* controller : object.GetComponents<Controller>()) {
        if (dynamic_cast<const Component*>(controller)->IsActiveAndEnabled()) {
            found.push_back(controller);
        }
    }
    return found;
}

void RunPass(Object& root, void (ILayoutController::*pass)()) {
    root.VisitHierarchy(false, [pass](const Object& object) {
        std::vector<ILayoutController*> controllers = EnabledOf<ILayoutSelfController>(object);
        for (ILayoutController* controller : EnabledOf<ILayoutController>(object)) {
            if (!dynamic_cast<ILayoutSelfController*>(controller)) {
                controllers.push_back(controller);
            }
        }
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
