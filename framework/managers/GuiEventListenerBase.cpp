/*
 * Keeps at most one GUI-bus subscription per component and passes its payloads to EventWrapper.
 * Enabling and disabling drive it unless a subclass opts out through FollowsEnabledState and calls
 * Listen itself; destruction unsubscribes in both cases.
 */
#include "framework/managers/GuiEventListenerBase.h"

#include "platform/core/Ref.h"

namespace Vog::Managers {

void GuiEventListenerBase::OnEnable() {
    if (FollowsEnabledState()) {
        Listen();
    }
}

void GuiEventListenerBase::OnDisable() {
    if (FollowsEnabledState()) {
        StopListeningIfPrepared();
    }
}

void GuiEventListenerBase::OnDestroy() {
    StopListeningIfPrepared();
}

void GuiEventListenerBase::Listen() {
    if (subscription) {
        return;
    }
    // A subscription left behind (no event manager when this went) must never call a dead component.
    subscription = EventManager::StartListening(
        updateEventName, [self = Platform::Ref<GuiEventListenerBase>(this)](const std::string& value) {
            if (self) {
                self->EventWrapper(value);
            }
        });
}

void GuiEventListenerBase::StopListeningIfPrepared() {
    // The token is cleared only after a real removal, so a skipped one still blocks a second
    // subscription in Listen. The name must be the one subscribed with.
    if (subscription && EventManager::Prepared()) {
        EventManager::StopListening(updateEventName, subscription);
        subscription = {};
    }
}

} // namespace Vog::Managers
