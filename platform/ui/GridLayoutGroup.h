#pragma once
// A grid of equal cells, filled row by row from the top left. The column count is fixed by
// `constraintCount`, or (at 0) as many as fit the group's width.

#include "platform/ui/LayoutGroup.h"

namespace Platform {

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int constraintCount = 0;

    // Columns in use: never more than there are children, never fewer than one.
    int ColumnCount() const;
    int RowCount() const;

    float MinSize(Axis axis) const override;
    float PreferredSize(Axis axis) const override;
    float FlexibleSize(Axis /*axis*/) const override { return 0; }
    void SetLayoutHorizontal() override { Arrange(Axis::Horizontal); }
    void SetLayoutVertical() override { Arrange(Axis::Vertical); }

private:
    // The extent of `cells` cells and their gaps along an axis, padding included.
    float Extent(Axis axis, int cells) const;
    void Arrange(Axis axis);
};

} // namespace Platform
