#include "framework/gui/GuiAnimators.h"

#include "platform/core/Object.h"

#include <algorithm>

namespace Vog::Gui {

void VogGuiAnimator::Prepare() {
    if (useInitbounce) {
        GetObject().transform.localScale = {0, 0, 0};
    }
}

void VogGuiAnimator::BounceClick(std::function<void()> action) {
    if (!uiAnimator || !useBounce) {
        action();
        return;
    }
    uiAnimator->Then(action).Animate("Bounce");
    if (!uiAnimator->AnimationIsRunning()) {
        // Nothing played (an inactive animator, no "Bounce"): the click must still happen.
        uiAnimator->ClearThen();
        action();
    }
}

void VogGuiAnimator::AfterEnable() {
    if (useInitbounce && uiAnimator) {
        uiAnimator->Animate("Init");
    }
}

void VogGuiAnimator::OnDisable() {
    // Only a button that pops in from nothing goes back to nothing; others keep their size.
    if (useInitbounce) {
        GetObject().transform.localScale = {0, 0, 0};
    }
}

void VogMultipleGuiAnimationsAnimator::BounceClick(std::function<void()> action) {
    if (animationsOnClick.empty()) {
        action();
        return;
    }
    auto longest = animationsOnClick.begin();
    for (auto it = animationsOnClick.begin(); it != animationsOnClick.end(); ++it) {
        if (it->AnimTimeLength() > longest->AnimTimeLength()) {
            longest = it;
        }
    }
    longest->thenAction = action;
    for (VogUiAnimationsWrapper& wrapper : animationsOnClick) {
        wrapper.Trigger();
    }
    if (!longest->IsLongestRunning()) {
        longest->ClearThen();
        action();
    }
}

} // namespace Vog::Gui
