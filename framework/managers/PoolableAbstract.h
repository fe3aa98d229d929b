#pragma once
// PoolableAbstract: the part of a pooled instance that the pool talks to. It runs set-up hooks when the
// instance is made and handed out, and switches the instance off again after its timer.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"

namespace Vog::Managers {

class PoolableAbstract : public ComponentWrapper {
public:
    // What GetMainComponent hands out for this instance.
    Platform::Ref<Platform::Component> mainComponent;

    float DeactivationTimerInSeconds() const { return deactivationTimerInSeconds; }
    // Restarts the timer; a negative value keeps the instance on until something switches it off.
    // Ignored once a switch-off sequence has begun.
    void SetDeactivationTimerInSeconds(float seconds);
    bool Disabling() const { return disabling; }
    void SetDisabling(bool value) { disabling = value; }

    virtual void Initialize() {}
    virtual void PrepareBeforeActivation() {}
    virtual void PrepareAfterActivation() { ResetDeactivationRoutine(); }
    virtual void OnDeactivateObject() {}
    // Switches the instance off now.
    virtual void Deactivate();
    virtual void ResetDeactivationRoutine();

    void OnDisable() override;

protected:
    float deactivationTimerInSeconds = 2;

private:
    Platform::Routine SwitchOffAfter(float seconds);

    Platform::RoutineHandle disableObjectRoutine;
    bool disabling = false;
};

} // namespace Vog::Managers
