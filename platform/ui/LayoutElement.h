#pragma once
// Layout elements tell layout groups and fitters how big they want to be: labels measure their text,
// groups add up their children, and a LayoutElement component states sizes by hand (and outranks both).

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

// A negative value means "no opinion"; the element of highest priority with an opinion decides.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(Axis /*axis*/) const { return -1; }
    virtual float PreferredSize(Axis /*axis*/) const { return -1; }
    virtual float FlexibleSize(Axis /*axis*/) const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false; // layout groups leave this object where it is
    Vector2 minSize{-1, -1};
    Vector2 preferredSize{-1, -1};
    Vector2 flexibleSize{-1, -1}; // shares of the room left over, among the group's children
    int layoutPriority = 1;

    float MinSize(Axis axis) const override { return Along(minSize, axis); }
    float PreferredSize(Axis axis) const override { return Along(preferredSize, axis); }
    float FlexibleSize(Axis axis) const override { return Along(flexibleSize, axis); }
    int LayoutPriority() const override { return layoutPriority; }
};

} // namespace Platform
