#pragma once
// ParticlesPoolableComponent: a pooled instance's particle effects. They play from each hand-out; shortly
// before the pool's timer runs out they stop emitting, so the sparks in flight can finish before the
// instance goes off; going off takes away whatever is left.

#include "framework/managers/Poolable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Platform {
class ParticleSystem;
} // namespace Platform

namespace Vog::Managers {

class ParticlesPoolableComponent : public IPoolableComponent {
public:
    float particleDisablingDuration = 0; // seconds the last sparks need to finish

    // Every particle system below this object, as found when the instance was made.
    const std::vector<Platform::Ref<Platform::ParticleSystem>>& ParticleSystems() const { return particleSystems; }

    void Initialize(Poolable& poolable) override;
    void PrepareAfterActivation(Poolable& poolable) override;
    void OnDeactivation(Poolable& poolable) override;
    void ResetDeactivationRoutine(Poolable& poolable) override;
    float GetDeactivationTime() const override { return particleDisablingDuration; }

private:
    template <class Step> void ForEachSystem(Step&& step);
    Platform::Routine StopEmittingAfter(float seconds);

    std::vector<Platform::Ref<Platform::ParticleSystem>> particleSystems;
    Platform::RoutineHandle disableObjectRoutine;
};

} // namespace Vog::Managers
