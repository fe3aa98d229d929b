#pragma once
// Rows and columns: children one after another along the group's axis, `spacing` apart. With a
// child's size under control, the group sizes it from its layout elements, shrinking towards the
// minimum when room is short and handing out spare room by flexible shares (a forced expansion
// counts as a share of 1); otherwise the child keeps its size and is only moved.

#include "platform/ui/LayoutGroup.h"

namespace Platform {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    float MinSize(Axis axis) const override;
    float PreferredSize(Axis axis) const override;
    float FlexibleSize(Axis axis) const override;
    void SetLayoutHorizontal() override { Arrange(Axis::Horizontal); }
    void SetLayoutVertical() override { Arrange(Axis::Vertical); }

protected:
    explicit LinearLayoutGroup(Axis mainAxis) : mainAxis(mainAxis) {}

private:
    struct Measure {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    bool Controls(Axis axis) const {
        return axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    }
    bool Expands(Axis axis) const {
        return axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    }
    Measure MeasureChild(const RectTransform& child, Axis axis) const;
    // The children's measures combined: summed (with spacing) along the main axis, the largest across.
    Measure Combined(Axis axis) const;
    void Arrange(Axis axis);
    void ArrangeAlong(const std::vector<RectTransform*>& children);
    void ArrangeAcross(const std::vector<RectTransform*>& children, Axis axis);

    Axis mainAxis;
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

} // namespace Platform
