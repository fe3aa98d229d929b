#pragma once
// Poolable: the general pooled instance. Besides its own timer it raises content-configured events at
// each step and lets the IPoolableComponent helpers on its object (exit animations, particles) join in.

#include "framework/managers/PoolableAbstract.h"
#include "platform/core/Event.h"

#include <vector>

namespace Vog::Managers {

class Poolable;

class IPoolableComponent : public ComponentWrapper {
public:
    virtual void Initialize(Poolable&) {}
    virtual void PrepareAfterActivation(Poolable&) {}
    virtual void PrepareBeforeActivation(Poolable&) {}
    virtual void OnDeactivation(Poolable&) {}
    virtual void ResetDeactivationRoutine(Poolable&) {}
    // How long its exit sequence needs before the instance may go off.
    virtual float GetDeactivationTime() const { return 0; }
};

class Poolable : public PoolableAbstract {
public:
    Platform::Event<> OnInitialize;
    Platform::Event<> OnPrepareBeforeActivation;
    Platform::Event<> OnPrepareAfterActivation;
    Platform::Event<> OnDeactivated;

    void Initialize() override;
    void PrepareBeforeActivation() override;
    void PrepareAfterActivation() override;
    void ResetDeactivationRoutine() override;
    void OnDeactivateObject() override;
    // Gives the longest exit sequence of the helpers time to play, then switches off.
    void Deactivate() override;

private:
    template <class Step> void ForEachComponent(Step&& step);

    std::vector<Platform::Ref<IPoolableComponent>> poolableComponents;
};

} // namespace Vog::Managers
