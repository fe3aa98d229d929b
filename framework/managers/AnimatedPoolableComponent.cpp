/*
 * Sets the entry trigger on activation and runs a countdown to the exit trigger.
 * ResetDeactivationRoutine starts the countdown afresh, so at most one is tracked at a time.
 */
#include "framework/managers/AnimatedPoolableComponent.h"

#include "platform/animation/Animator.h"
#include "platform/core/Object.h"

#include <algorithm>

namespace Vog::Managers {

void AnimatedPoolableComponent::PrepareAfterActivation(Poolable&) {
    SetTrigger(initTrigger);
}

void AnimatedPoolableComponent::ResetDeactivationRoutine(Poolable& poolable) {
    // Without this, a countdown from an earlier timer could start the exit too soon.
    StopRoutineSafe(disableObjectRoutine);
    disableObjectRoutine = {};
    // A negative timer keeps the instance on: an exit started then would leave it disabling for good.
    const float timer = poolable.DeactivationTimerInSeconds();
    // A timer of 5 seconds and an exit of 1.5 start the exit after 3.5; a timer of 1 would give
    // -0.5, which is raised to 0.
    if (animationDisablingDuration > 0 && timer >= 0 && GetObject().ActiveInHierarchy()) {
        disableObjectRoutine = StartRoutine(StartDisablingAfter(
            Platform::Ref<Poolable>(&poolable), std::max(timer - animationDisablingDuration, 0.0f)));
    }
}

void AnimatedPoolableComponent::SetTrigger(const std::string& trigger) {
    if (!trigger.empty() && animator) {
        animator->SetTrigger(trigger);
    }
}

Platform::Routine AnimatedPoolableComponent::StartDisablingAfter(Platform::Ref<Poolable> poolable,
                                                                 float seconds) {
    co_await Platform::Wait::Seconds(seconds);
    // Checked after the wait, since the instance may have gone meanwhile. Without an exit trigger
    // it is not marked as disabling either.
    if (disableTrigger.empty() || !poolable) {
        co_return;
    }
    onStartDisable.Raise();
    SetTrigger(disableTrigger);
    poolable->SetDisabling(true);
}

} // namespace Vog::Managers
