/*
 * Places children in equal cells and reports the room they need. The column count comes first, and
 * rows, extents and positions all follow from it. With no fixed count it depends on the group's
 * width, so the horizontal pass must settle that width before heights are asked for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Platform {

int GridLayoutGroup::ColumnCount() const {
    const int children = static_cast<int>(Children().size());
    int columns = constraintCount;
    if (columns <= 0) {
        const float step = cellSize.x + spacing.x;
        // A row of n cells has only n - 1 gaps, hence the added spacing: 320 wide with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3 columns.
        columns =
            step > 0 ? static_cast<int>(std::floor((InnerSize(Axis::Horizontal) + spacing.x) / step)) : 1;
    }
    return std::clamp(columns, 1, std::max(children, 1));
}

int GridLayoutGroup::RowCount() const {
    const int children = static_cast<int>(Children().size());
    const int columns = ColumnCount();
    // Rounds up, so a part-filled row counts: 7 children in 3 columns make 9 / 3 = 3 rows. No
    // children make 0.
    return (children + columns - 1) / columns;
}

float GridLayoutGroup::Extent(Axis axis, int cells) const {
    const float gaps = cells > 0 ? Along(spacing, axis) * static_cast<float>(cells - 1) : 0;
    return padding.Total(axis) + Along(cellSize, axis) * static_cast<float>(cells) + gaps;
}

float GridLayoutGroup::MinSize(Axis axis) const {
    if (axis == Axis::Vertical) {
        return PreferredSize(axis);
    }
    // A free grid can shrink to a single column.
    return Extent(axis, constraintCount > 0 ? ColumnCount()
                                            : std::min<int>(1, static_cast<int>(Children().size())));
}

float GridLayoutGroup::PreferredSize(Axis axis) const {
    if (axis == Axis::Vertical) {
        return Extent(axis, RowCount());
    }
    const int children = static_cast<int>(Children().size());
    return Extent(axis, constraintCount > 0 ? ColumnCount() : children);
}

void GridLayoutGroup::Arrange(Axis axis) {
    const auto children = Children();
    const int columns = ColumnCount();
    const int cells = axis == Axis::Horizontal ? columns : RowCount();
    const float used = Extent(axis, cells) - padding.Total(axis);
    const float start = padding.Start(axis) + (InnerSize(axis) - used) * AlignmentShare(axis);
    const float step = Along(cellSize, axis) + Along(spacing, axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        const int cell = axis == Axis::Horizontal ? index % columns : index / columns;
        Place(*children[i], axis, start + step * static_cast<float>(cell), Along(cellSize, axis));
    }
}

} // namespace Platform
