/*
 * Gathers the children a group arranges, and turns its alignment and edge offsets into numbers
 * that its layout passes use.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Object.h"

namespace Platform {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const Object& object = GetObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Object& child = object.Child(i);
        if (Layout::TakesPart(child)) {
            children.push_back(child.GetComponent<RectTransform>());
        }
    }
    return children;
}

float LayoutGroup::AlignmentShare(Axis axis) const {
    const int anchor = static_cast<int>(childAlignment);
    // The enum runs row by row, three to a row, so its order matters: LowerCenter is 7, giving 7 %
    // 3 = 1 (0.5 across) and 7 / 3 = 2 (1 down).
    return static_cast<float>(axis == Axis::Horizontal ? anchor % 3 : anchor / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, Axis axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(
        axis == Axis::Horizontal ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

} // namespace Platform
