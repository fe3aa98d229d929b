/*
 * Collects and silences an instance's particle systems when it is made, starts them after each
 * activation and clears them when it goes off. In between, a routine timed from the instance's own
 * timer ends emission early while particles already out live on. Each timer restart replaces that
 * routine.
 */
#include "framework/managers/ParticlesPoolableComponent.h"

#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace Vog::Managers {

template <class Step> void ParticlesPoolableComponent::ForEachSystem(Step&& step) {
    for (const auto& system : particleSystems) {
        if (system) {
            step(*system);
        }
    }
}

void ParticlesPoolableComponent::Initialize(Poolable&) {
    particleSystems.clear();
    for (Platform::ParticleSystem* system : GetObject().GetComponentsInChildren<Platform::ParticleSystem>(true)) {
        particleSystems.emplace_back(system);
    }
    ForEachSystem([](Platform::ParticleSystem& system) { system.Stop(true); });
}

void ParticlesPoolableComponent::PrepareAfterActivation(Poolable&) {
    ForEachSystem([](Platform::ParticleSystem& system) { system.Play(); });
}

void ParticlesPoolableComponent::OnDeactivation(Poolable&) {
    ForEachSystem([](Platform::ParticleSystem& system) { system.Stop(true); });
}

void ParticlesPoolableComponent::ResetDeactivationRoutine(Poolable& poolable) {
    StopRoutineSafe(disableObjectRoutine);
    disableObjectRoutine = {};
    // A negative timer keeps the instance on, and its sparks with it.
    const float timer = poolable.DeactivationTimerInSeconds();
    // With a timer of 2 and a duration of 0.5, emission stops after 1.5 seconds; with a timer of
    // 0.3 the difference is negative and becomes 0. An inactive object gets no routine.
    if (particleDisablingDuration > 0 && timer >= 0 && GetObject().ActiveInHierarchy()) {
        disableObjectRoutine = StartRoutine(StopEmittingAfter(std::max(timer - particleDisablingDuration, 0.0f)));
    }
}

Platform::Routine ParticlesPoolableComponent::StopEmittingAfter(float seconds) {
    co_await Platform::Wait::Seconds(seconds);
    ForEachSystem([](Platform::ParticleSystem& system) { system.Stop(false); });
}

} // namespace Vog::Managers
