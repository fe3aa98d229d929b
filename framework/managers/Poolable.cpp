/*
 * Passes set-up, activation and switch-off first to the event listeners, then to the helpers that
 * Initialize found on the object, so Initialize has to come before the other steps. Switching off
 * goes through the inherited timer, and restarting that timer restarts the helpers' routines too.
 */
#include "framework/managers/Poolable.h"

#include "platform/core/Object.h"

#include <algorithm>

namespace Vog::Managers {

template <class Step> void Poolable::ForEachComponent(Step&& step) {
    for (const auto& component : poolableComponents) {
        if (component) {
            step(*component);
        }
    }
}

void Poolable::Initialize() {
    poolableComponents.clear();
    for (IPoolableComponent* component : GetObject().GetComponents<IPoolableComponent>()) {
        poolableComponents.emplace_back(component);
    }
    OnInitialize.Raise();
    ForEachComponent([this](IPoolableComponent& component) { component.Initialize(*this); });
}

void Poolable::PrepareBeforeActivation() {
    OnPrepareBeforeActivation.Raise();
    ForEachComponent([this](IPoolableComponent& component) { component.PrepareBeforeActivation(*this); });
}

void Poolable::PrepareAfterActivation() {
    ResetDeactivationRoutine();
    OnPrepareAfterActivation.Raise();
    ForEachComponent([this](IPoolableComponent& component) { component.PrepareAfterActivation(*this); });
}

void Poolable::ResetDeactivationRoutine() {
    // A restart here would begin the wait of a running exit sequence again, for the timer and the
    // helpers alike.
    if (Disabling()) {
        return;
    }
    PoolableAbstract::ResetDeactivationRoutine();
    ForEachComponent([this](IPoolableComponent& component) { component.ResetDeactivationRoutine(*this); });
}

void Poolable::OnDeactivateObject() {
    OnDeactivated.Raise();
    ForEachComponent([this](IPoolableComponent& component) { component.OnDeactivation(*this); });
}

void Poolable::Deactivate() {
    if (Disabling()) {
        return;
    }
    // Helpers needing 0.3 and 0.8 seconds give a timer of 0.8. Starting from 0 keeps the result
    // from being negative, which would leave the instance on.
    float longest = 0;
    ForEachComponent([&longest](IPoolableComponent& component) {
        longest = std::max(longest, component.GetDeactivationTime());
    });
    SetDeactivationTimerInSeconds(longest);
}

} // namespace Vog::Managers
