/*
 * Resizes an object's rectangle along one axis to the minimum or preferred size that Layout
 * reports for it, and leaves an unconstrained axis as it is.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Object.h"

namespace Platform {

void ContentSizeFitter::Fit(Axis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rect = RectTransform::Of(GetObject());
    rect.SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? Layout::MinSize(rect, axis)
                                                                  : Layout::PreferredSize(rect, axis));
}

} // namespace Platform
