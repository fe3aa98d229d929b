#pragma once
// LayoutGroup: the shared part of the components that place their children (rows, columns, grids):
// padding, where the children gather when there is room to spare, and which children take part.

#include "platform/core/Component.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Platform {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Total(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
    // The padding children are placed from: left, or top (groups fill from the top down).
    float Start(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup() { JoinRegistry(ComponentListId::LayoutControllers); }
    void Awake() override { RectTransform::Of(GetObject()); }
    int LayoutPriority() const override { return 0; }

protected:
    // Direct children that take part, in sibling order.
    std::vector<RectTransform*> Children() const;
    RectTransform& Rect() const { return RectTransform::Of(GetObject()); }
    float InnerSize(Axis axis) const { return Along(Rect().Size(), axis) - padding.Total(axis); }
    // How far into spare room the children sit: 0 at the left or top, 1 at the right or bottom.
    float AlignmentShare(Axis axis) const;
    // From the group's left or top edge.
    static void Place(RectTransform& child, Axis axis, float position, float size);
};

} // namespace Platform
