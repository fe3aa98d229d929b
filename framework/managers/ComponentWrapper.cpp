/*
 * Keeps routines under string ids, refusing a second start while an id is busy, and wraps common
 * waits around actions and routines. TryStartRoutine enters the id with a fresh ticket in
 * runningRoutines, starts the work, then starts ForgetWhenEnded, which waits for the end and drops
 * the entry. The ticket tells two starts under one id apart. The delayed and repeating helpers
 * make no entry, so a caller who wants to stop one must keep its handle.
 */
#include "framework/managers/ComponentWrapper.h"

#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vog::Managers {
namespace {

using Platform::Routine;
using Platform::RoutineHandle;
using Platform::Wait;

bool IsRunning(RoutineHandle handle) {
    return Platform::Engine::Current().Routines().IsRunning(handle);
}

// The wait and the action are taken by value because the coroutine outlives the call that made it;
// references to the caller's arguments could dangle by the time it resumes.
Routine CallAfter(Wait wait, ComponentWrapper::Action action) {
    co_await std::move(wait);
    action();
}

Routine RunAfter(Wait wait, Routine routine) {
    co_await std::move(wait);
    co_await std::move(routine);
}

Routine CallForever(double interval, ComponentWrapper::Action action) {
    for (;;) {
        co_await Wait::Seconds(interval);
        action();
    }
}

Routine RunForever(double interval, ComponentWrapper::RoutineFactory makeRoutine) {
    for (;;) {
        // The next interval starts when the routine has ended, so the times add up: with an
        // interval of 2 s and a routine lasting 3 s, runs begin at about 2, 7 and 12 s.
        co_await Wait::Seconds(interval);
        co_await makeRoutine();
    }
}

Wait Delay(float delay, bool useUnscaledTime) {
    return useUnscaledTime ? Wait::RealSeconds(delay) : Wait::Seconds(delay);
}

} // namespace

void ComponentWrapper::OnEnable() {
    // This drops entries without stopping anything. lastTicket is not reset, so a ForgetWhenEnded
    // from an earlier start can't match a new entry under the same id.
    runningRoutines.clear();
    AfterEnable();
}

bool ComponentWrapper::TryStartRoutine(const std::string& id, Routine routine) {
    if (IsRoutineRunning(id)) {
        return false;
    }
    // Registered before it starts: its first step, which runs at once, already finds its id taken, and
    // a routine that ends in that step frees the id it holds.
    const std::uint64_t ticket = ++lastTicket;
    runningRoutines[id] = {RoutineHandle{}, ticket};
    // The routine itself is started, not a wrapper around it, so stopping the id stops the work.
    const RoutineHandle handle = StartRoutine(std::move(routine));
    // Looked up afresh, since the first step may have changed the map. If it stopped this id and
    // started another routine under it, the entry found holds ticket 2 while this call holds
    // ticket 1: that entry is left alone and this call's own routine is stopped below.
    const auto entry = runningRoutines.find(id);
    const bool stillRegistered = entry != runningRoutines.end() && entry->second.ticket == ticket;
    if (!handle || !IsRunning(handle)) {
        if (stillRegistered) {
            runningRoutines.erase(entry);
        }
        // An empty handle means the routine was not started; a handle that no longer runs means it
        // finished in its first step, which still counts as a start.
        return static_cast<bool>(handle);
    }
    if (!stillRegistered) {
        StopRoutine(handle); // its id was stopped during its first step
        return true;
    }
    entry->second.handle = handle;
    StartRoutine(ForgetWhenEnded(id, ticket, handle));
    return true;
}

Routine ComponentWrapper::ForgetWhenEnded(std::string id, std::uint64_t ticket, RoutineHandle handle) {
    co_await Wait::For(handle);
    const auto entry = runningRoutines.find(id);
    // A later routine may have taken the id over since.
    if (entry != runningRoutines.end() && entry->second.ticket == ticket) {
        runningRoutines.erase(entry);
    }
}

// An entry whose routine has stopped counts as free, so TryStartRoutine may overwrite it without
// waiting for ForgetWhenEnded.
bool ComponentWrapper::IsRoutineRunning(const std::string& id) const {
    const auto entry = runningRoutines.find(id);
    // No handle yet: the routine is taking its first step.
    return entry != runningRoutines.end() && (!entry->second.handle || IsRunning(entry->second.handle));
}

RoutineHandle ComponentWrapper::GetRunningRoutine(const std::string& id) const {
    // Disabling stops routines without telling their ids; the scheduler knows what still runs.
    const auto entry = runningRoutines.find(id);
    return entry != runningRoutines.end() && IsRunning(entry->second.handle) ? entry->second.handle
                                                                             : RoutineHandle{};
}

void ComponentWrapper::TryStopRoutine(const std::string& id) {
    const auto entry = runningRoutines.find(id);
    if (entry == runningRoutines.end()) {
        return;
    }
    // Forgotten first: stopping wakes ForgetWhenEnded at once, which looks the id up.
    const RoutineHandle handle = entry->second.handle;
    runningRoutines.erase(entry);
    // During the first step the handle is still empty and nothing is stopped here; the missing
    // entry is what makes TryStartRoutine stop the routine once that step returns.
    StopRoutineSafe(handle);
}

void ComponentWrapper::StopRoutineSafe(RoutineHandle handle) {
    if (handle) {
        StopRoutine(handle);
    }
}

void ComponentWrapper::StopAllRunningRoutines() {
    // The ids are copied first because TryStopRoutine erases from the map that would be walked.
    std::vector<std::string> ids;
    for (const auto& [id, handle] : runningRoutines) {
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        Platform::Log::Info("Stop cId: " + id);
        TryStopRoutine(id);
    }
}

RoutineHandle ComponentWrapper::StartRoutineAfterOneFrame(Action action) {
    return StartRoutine(CallAfter(Wait::NextFrame(), std::move(action)));
}

RoutineHandle ComponentWrapper::StartRoutineAfterOneFrame(Routine routine) {
    return StartRoutine(RunAfter(Wait::NextFrame(), std::move(routine)));
}

RoutineHandle ComponentWrapper::StartDelayedRoutine(Action action, float delay, bool useUnscaledTime) {
    return StartRoutine(CallAfter(Delay(delay, useUnscaledTime), std::move(action)));
}

RoutineHandle ComponentWrapper::StartDelayedRoutine(Routine routine, float delay, bool useUnscaledTime) {
    return StartRoutine(RunAfter(Delay(delay, useUnscaledTime), std::move(routine)));
}

RoutineHandle ComponentWrapper::StartRepeatingAction(Action action, float interval) {
    return StartRoutine(CallForever(interval, std::move(action)));
}

RoutineHandle ComponentWrapper::StartRepeatingRoutine(RoutineFactory makeRoutine, float interval) {
    return StartRoutine(RunForever(interval, std::move(makeRoutine)));
}

RoutineHandle ComponentWrapper::StartRoutineWhen(Action doAfterConditionIsMet, Condition condition) {
    return StartRoutine(CallAfter(Wait::Until(condition), std::move(doAfterConditionIsMet)));
}

RoutineHandle ComponentWrapper::InvokeActionDelayedByAnimationClipLength(const Platform::Animator& animator,
                                                                       const std::string& animationClipName,
                                                                       Action action, bool useUnscaledTime) {
    const auto& controller = animator.runtimeAnimatorController;
    const Platform::AnimationClip* clip = controller ? controller->FindClip(animationClipName) : nullptr;
    if (!clip) {
        Platform::Log::Error("Clip " + animationClipName + " not found on " + animator.GetObject().Path());
    }
    // The delay is the clip's stored length; whether the clip is playing, or at what speed, is not
    // looked at.
    const float length = clip ? clip->length : 0.0f;
    return StartDelayedRoutine(std::move(action), length, useUnscaledTime);
}

} // namespace Vog::Managers
