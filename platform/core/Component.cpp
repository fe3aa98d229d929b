/*
 * Keeps a component's enabled state in step with the engine's hook lists and passes its routines
 * to the engine, with the component as their owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace Platform {

const std::string& Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    Engine& engine = Engine::Current();
    if (!value) {
        engine.Unlist(*this);
    } else if (owner->CanWake() && !destroyQueued) {
        // A component that has already woken only rejoins the lists; one that has not goes through
        // Wake instead.
        if (awoken) {
            engine.List(*this);
        } else {
            engine.Wake(*this);
        }
    }
}

void Component::HookIsEmpty(ComponentListId hook) {
    // Each hook has its own bit, so hook 3 sets 8, and the component leaves that hook's list at
    // once.
    emptyHooks |= std::uint8_t(1u << static_cast<unsigned>(hook));
    Engine::Current().ListOf(hook).Remove(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!awoken || !enabled || !owner->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because " + Name() + " is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAllOwnedBy(*this); }

} // namespace Platform
