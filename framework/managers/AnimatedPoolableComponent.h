#pragma once
// AnimatedPoolableComponent: a pooled instance's entry and exit animations. Each hand-out sets the
// animator's entry trigger; the exit trigger is set early enough before the pool's timer runs out for
// the exit animation to play in full, and the instance counts as disabling meanwhile.

#include "framework/managers/Poolable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

namespace Platform {
class Animator;
} // namespace Platform

namespace Vog::Managers {

class AnimatedPoolableComponent : public IPoolableComponent {
public:
    Platform::Ref<Platform::Animator> animator;
    std::string initTrigger;
    std::string disableTrigger;
    Platform::Event<> onStartDisable;
    float animationDisablingDuration = 0; // seconds the exit animation needs

    void PrepareAfterActivation(Poolable& poolable) override;
    void ResetDeactivationRoutine(Poolable& poolable) override;
    float GetDeactivationTime() const override { return animationDisablingDuration; }

private:
    void SetTrigger(const std::string& trigger);
    Platform::Routine StartDisablingAfter(Platform::Ref<Poolable> poolable, float seconds);

    Platform::RoutineHandle disableObjectRoutine;
};

} // namespace Vog::Managers
