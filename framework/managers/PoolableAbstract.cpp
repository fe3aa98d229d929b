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

// Switched off in the middle of an exit sequence (by the pool, say), it must not come back still
// disabling: its timer could then never start again.
void PoolableAbstract::OnDisable() {
    disableObjectRoutine = {};
    disabling = false;
    OnDeactivateObject();
}

Platform::Routine PoolableAbstract::SwitchOffAfter(float seconds) {
    co_await Platform::Wait::Seconds(seconds);
    disabling = false;
    GetObject().SetActive(false);
}

} // namespace Vog::Managers
