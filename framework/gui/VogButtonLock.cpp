#include "framework/gui/VogButtonLock.h"

#include "framework/gui/VogButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Vog::Gui {

// Without an event manager (a bare test scene, the game's teardown) there is no lock to follow.
void VogButtonLock::AfterEnable() {
    using Managers::EventManager;
    if (EventManager::InstanceIfPresent()) {
        lockToken = EventManager::StartListening(lockEvent, [this](const std::string&) { SetLocked(true); });
        unlockToken =
            EventManager::StartListening(unlockEvent, [this](const std::string&) { unlockAfterInput = true; });
    }
}

void VogButtonLock::OnDisable() {
    using Managers::EventManager;
    if (lockToken && unlockToken && EventManager::InstanceIfPresent()) {
        EventManager::StopListening(lockEvent, *lockToken);
        EventManager::StopListening(unlockEvent, *unlockToken);
    }
    lockToken.reset();
    unlockToken.reset();
}

// Unlocking waits until the frame has read its fingers and none is down: a sequence may end before the
// frame reads them, and a tap begun while locked must stay refused when its finger lifts.
void VogButtonLock::LateUpdate() {
    if (unlockAfterInput && Platform::Engine::Current().GetInput().TouchCount() == 0) {
        unlockAfterInput = false;
        SetLocked(false);
    }
}

void VogButtonLock::SetLocked(bool locked) {
    if (locked) {
        unlockAfterInput = false;
    }
    VogButton* button = GetObject().GetComponent<VogButton>();
    if (!button) {
        return;
    }
    if (locked) {
        button->ApplyLockedState({});
    } else if (button->CurrentState == VogButton::BtnState::locked) {
        button->ResetState();
    }
}

} // namespace Vog::Gui
