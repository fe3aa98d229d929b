#pragma once
// ContentSizeFitter: sizes its own object to what its content asks for (the text of a label, the
// children of a layout group), so a scroll view's list grows with its entries.

#include "platform/core/Component.h"
#include "platform/ui/Layout.h"

namespace Platform {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter() { JoinRegistry(ComponentListId::LayoutControllers); }

    void Awake() override { RectTransform::Of(GetObject()); }
    void SetLayoutHorizontal() override { Fit(Axis::Horizontal, horizontalFit); }
    void SetLayoutVertical() override { Fit(Axis::Vertical, verticalFit); }

private:
    void Fit(Axis axis, FitMode mode);
};

} // namespace Platform
