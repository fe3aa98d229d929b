#include "platform/ui/Layout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

namespace Platform {
namespace {

// The whole subtree, walked once a pass, each component cast once and nothing allocated per object
// (the frame's pass is LayoutOrder's, which visits the controllers alone). An object's controllers
// are gathered before any runs: self controllers first, then the rest, each in component order.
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

// Where a controller stands in a walk from the root: each ancestor's sibling index below the root
// (from 2 up), then 0 for a controller that sizes its own object or 1 for one that places children,
// then its place among the object's components. Compared as lists, an object's own controllers
// come before its children's, self controllers first, as the walk runs them.
std::vector<std::size_t> WalkPlace(const Object& root, const Component& component, bool sizesItself) {
    std::vector<std::size_t> place;
    for (const Object* step = &component.GetObject(); step != &root; step = step->Parent()) {
        place.push_back(step->SiblingIndex() + 2);
    }
    std::reverse(place.begin(), place.end());
    place.push_back(sizesItself ? 0 : 1);
    const auto& components = component.GetObject().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &component) {
            place.push_back(i);
        }
    }
    return place;
}

// The topmost object at or above `object` that holds a canvas: whose pass lays `object` out.
const Object* RootCanvasObject(const Object& object) {
    const Object* root = nullptr;
    for (const Object* step = &object; step; step = step->Parent()) {
        if (step->GetComponent<Canvas>()) {
            root = step;
        }
    }
    return root;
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

LayoutOrder::Stamp LayoutOrder::Now() {
    const Engine& engine = Engine::Current();
    return {engine.RegistryChanges(ComponentListId::LayoutControllers),
            engine.RegistryChanges(ComponentListId::Canvases), Object::ParentChanges()};
}

void LayoutOrder::Refresh(const Object& root) {
    std::vector<std::pair<std::vector<std::size_t>, std::pair<Component*, ILayoutController*>>> found;
    Engine::Current().ForEachRegistered(ComponentListId::LayoutControllers, [&root, &found](Component& component) {
        auto* controller = dynamic_cast<ILayoutController*>(&component);
        if (!controller || RootCanvasObject(component.GetObject()) != &root) {
            return;
        }
        const bool sizesItself = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
        found.emplace_back(WalkPlace(root, component, sizesItself), std::make_pair(&component, controller));
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    order.clear();
    for (const auto& entry : found) {
        order.push_back(entry.second);
    }
    stamp = Now();
}

void LayoutOrder::Run(Object& root) {
    if (stamp != Now()) {
        Refresh(root);
    }
    for (const auto pass : {&ILayoutController::SetLayoutHorizontal, &ILayoutController::SetLayoutVertical}) {
        for (const auto& [component, controller] : order) {
            if (component->IsActiveAndEnabled()) {
                (controller->*pass)();
            }
        }
    }
}

} // namespace Platform
