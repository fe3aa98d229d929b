/*
 * Runs a group of animators as one, with the longest animation setting the group's length. Then
 * stores a single action, which Trigger uses up, so it must be set again before each Trigger that
 * needs it. Null animators are skipped.
 */
#include "framework/gui/VogUiAnimationsWrapper.h"

#include <algorithm>
#include <utility>

namespace Vog::Gui {

float VogUiAnimationsWrapper::AnimTimeLength() const {
    float longest = 0;
    for (const auto& animator : uiAnimators) {
        longest = std::max(longest, animator ? animator->GetAnimationLength(AnimName()) : 0.0f);
    }
    return longest;
}

void VogUiAnimationsWrapper::Prepare() {
    for (const auto& animator : uiAnimators) {
        if (animator) {
            animator->Animate(PrepareAnimName());
        }
    }
}

void VogUiAnimationsWrapper::Trigger() {
    bool toAttach = static_cast<bool>(thenAction);
    const float length = AnimTimeLength();
    for (const auto& animator : uiAnimators) {
        if (!animator || !animator->IsActiveAndEnabled()) {
            continue;
        }
        animator->StopAnimation();
        // length is one of these same results, so exact float equality finds it. With three active
        // animators of 0.3, 0.5 and 0.5, the second takes the action and the third gets none.
        if (toAttach && animator->GetAnimationLength(AnimName()) == length) {
            animator->Then(thenAction);
            toAttach = false;
        }
        animator->Animate(AnimName());
    }
    thenAction = {};
}

void VogUiAnimationsWrapper::Stop() {
    for (const auto& animator : uiAnimators) {
        if (animator) {
            animator->StopAnimation();
        }
    }
    thenAction = {};
}

void VogUiAnimationsWrapper::SetPostAnimateState() {
    // Stopping also drops a stored action, so it does not wait for the next Trigger.
    Stop();
    for (const auto& animator : uiAnimators) {
        if (animator) {
            animator->SetPostTriggerState(AnimName());
        }
    }
}

VogUiAnimationsWrapper& VogUiAnimationsWrapper::Then(std::function<void()> action) {
    thenAction = std::move(action);
    return *this;
}

// Trigger may already have handed the action on, so the stored copy and the animators are both
// cleared.
VogUiAnimationsWrapper& VogUiAnimationsWrapper::ClearThen() {
    thenAction = {};
    for (const auto& animator : uiAnimators) {
        if (animator) {
            animator->ClearThen();
        }
    }
    return *this;
}

bool VogUiAnimationsWrapper::IsLongestRunning() const {
    const float length = AnimTimeLength();
    return std::any_of(uiAnimators.begin(), uiAnimators.end(), [&](const Platform::Ref<UiAnimations>& animator) {
        return animator && animator->GetAnimationLength(AnimName()) == length && animator->AnimationIsRunning();
    });
}

} // namespace Vog::Gui
