/*
 * Measures a row or column from its children and then places them. Each child yields a minimum, a
 * preferred size and a flexible share; these are combined into the group's own sizes, which
 * arranging compares with the room at hand. Along the main axis the children share that room,
 * while across it each child is fitted by itself. Nothing is cached, so every query and every pass
 * measures the children again.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace Platform {

LinearLayoutGroup::Measure LinearLayoutGroup::MeasureChild(const RectTransform& child, Axis axis) const {
    // An uncontrolled child reports its present size as both minimum and preferred with no share,
    // so neither shrinking nor forced expansion alters it.
    if (!Controls(axis)) {
        const float size = Along(child.Size(), axis);
        return {size, size, 0};
    }
    // Forced expansion only raises the share to at least 1; a larger share of the child's own is
    // kept.
    const float flexible = std::max(Layout::FlexibleSize(child, axis), Expands(axis) ? 1.0f : 0.0f);
    return {Layout::MinSize(child, axis), Layout::PreferredSize(child, axis), flexible};
}

LinearLayoutGroup::Measure LinearLayoutGroup::Combined(Axis axis) const {
    const auto children = Children();
    Measure total;
    for (const RectTransform* child : children) {
        const Measure measure = MeasureChild(*child, axis);
        if (axis == mainAxis) {
            total = {total.min + measure.min, total.preferred + measure.preferred,
                     total.flexible + measure.flexible};
        } else {
            total = {std::max(total.min, measure.min), std::max(total.preferred, measure.preferred),
                     std::max(total.flexible, measure.flexible)};
        }
    }
    // The empty check matters because size() is unsigned, so size() - 1 would wrap round to a huge
    // count.
    const float gaps =
        axis == mainAxis && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
    return {total.min + gaps + padding.Total(axis), total.preferred + gaps + padding.Total(axis),
            total.flexible};
}

float LinearLayoutGroup::MinSize(Axis axis) const {
    return Combined(axis).min;
}
float LinearLayoutGroup::PreferredSize(Axis axis) const {
    return Combined(axis).preferred;
}
float LinearLayoutGroup::FlexibleSize(Axis axis) const {
    return Combined(axis).flexible;
}

void LinearLayoutGroup::Arrange(Axis axis) {
    const auto children = Children();
    if (axis == mainAxis) {
        ArrangeAlong(children);
    } else {
        ArrangeAcross(children, axis);
    }
}

void LinearLayoutGroup::ArrangeAlong(const std::vector<RectTransform*>& children) {
    const Measure total = Combined(mainAxis);
    const float inner = InnerSize(mainAxis);
    // Combined counts the padding in its totals, so the padding is added back here to compare like
    // with like.
    const float room = inner + padding.Total(mainAxis);
    // Between the minimum and the preferred sizes when short of room; beyond, spare room by shares.
    const float shrink = total.preferred > total.min
                             ? std::clamp((room - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                             : 1.0f;
    const float spare = std::max(0.0f, room - total.preferred);
    std::vector<float> sizes;
    float used = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) {
        const Measure measure = MeasureChild(*child, mainAxis);
        const float share = total.flexible > 0 ? spare * measure.flexible / total.flexible : 0;
        // Two children of minimum 50 and preferred 100, spacing 10 and no padding: with room for
        // 160 the totals are 110 and 210, shrink is 0.5 and each gets 75. With 310, the spare 100
        // is split by shares of 1 and 3 into sizes 125 and 175.
        sizes.push_back(Lerp(measure.min, measure.preferred, shrink) + share);
        used += sizes.back();
    }
    // Room nobody took is split by the alignment. When the children overflow the difference is
    // negative, so centred ones stick out equally at both ends.
    float position = padding.Start(mainAxis) + (inner - used) * AlignmentShare(mainAxis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Place(*children[i], mainAxis, position, sizes[i]);
        position += sizes[i] + spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(const std::vector<RectTransform*>& children, Axis axis) {
    const float inner = InnerSize(axis);
    for (RectTransform* child : children) {
        const Measure measure = MeasureChild(*child, axis);
        float size = measure.preferred;
        if (Controls(axis)) {
            size = measure.flexible > 0 ? inner : std::min(measure.preferred, inner);
            // The minimum is applied last and wins over the group's size: inner 80, preferred 120
            // and minimum 100 give 100.
            size = std::max(size, measure.min);
        }
        Place(*child, axis, padding.Start(axis) + (inner - size) * AlignmentShare(axis), size);
    }
}

} // namespace Platform
