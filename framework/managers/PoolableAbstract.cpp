#include "framework/managers/PoolableAbstract.h"

#include "platform/core/Object.h"

namespace Vog::Managers {

void PoolableAbstract::SetDeactivationTimerInSeconds(float seconds) {
    if (disabling) {
        return;
    }
    StopRoutineSafe(disableObjectRoutine);
    disableObjectRoutine = {};
    deactivationTimerInSeconds = seconds;
    ResetDeactivationRoutine();
}

void PoolableAbstract::Deactivate() {
    GetObject().SetActive(false);
}

void PoolableAbstract::ResetDeactivationRoutine() {
    StopRoutineSafe(disableObjectRoutine);
    disableObjectRoutine = {};
    if ((disabling || deactivationTimerInSeconds >= 0) && GetObject().ActiveInHierarchy()) {
        disableObjectRoutine = StartRoutine(SwitchOffAfter(deactivationTimerInSeconds));
    }
}

void PoolableAbstract::OnDisable() {
    disableObjectRoutine = {};
    OnDeactivateObject();
}

Platform::Routine PoolableAbstract::SwitchOffAfter(float seconds) {
    co_await Platform::Wait::Seconds(seconds);
    disabling = false;
    GetObject().SetActive(false);
}

} // namespace Vog::Managers
