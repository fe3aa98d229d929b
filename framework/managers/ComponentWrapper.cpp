#include "framework/managers/ComponentWrapper.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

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
        co_await Wait::Seconds(interval);
        co_await makeRoutine();
    }
}

Wait Delay(float delay, bool useUnscaledTime) {
    return useUnscaledTime ? Wait::RealSeconds(delay) : Wait::Seconds(delay);
}

} // namespace

void ComponentWrapper::OnEnable() {
    runningRoutines.clear();
    AfterEnable();
}

bool ComponentWrapper::TryStartRoutine(const std::string& id, Routine routine) {
    if (IsRoutineRunning(id)) {
        return false;
    }
    // The routine itself is started, not a wrapper around it, so stopping the id stops the work.
    const RoutineHandle handle = StartRoutine(std::move(routine));
    if (!handle) {
        return false;
    }
    if (IsRunning(handle)) {
        runningRoutines[id] = handle;
        StartRoutine(ForgetWhenEnded(id, handle));
    }
    return true;
}

Routine ComponentWrapper::ForgetWhenEnded(std::string id, RoutineHandle handle) {
    co_await Wait::For(handle);
    const auto entry = runningRoutines.find(id);
    // A later routine may have taken the id over since.
    if (entry != runningRoutines.end() && entry->second == handle) {
        runningRoutines.erase(entry);
    }
}

RoutineHandle ComponentWrapper::GetRunningRoutine(const std::string& id) const {
    // Disabling stops routines without telling their ids; the scheduler knows what still runs.
    const auto entry = runningRoutines.find(id);
    return entry != runningRoutines.end() && IsRunning(entry->second) ? entry->second : RoutineHandle{};
}

void ComponentWrapper::TryStopRoutine(const std::string& id) {
    const auto entry = runningRoutines.find(id);
    if (entry == runningRoutines.end()) {
        return;
    }
    // Forgotten first: stopping wakes ForgetWhenEnded at once, which looks the id up.
    const RoutineHandle handle = entry->second;
    runningRoutines.erase(entry);
    StopRoutine(handle);
}

void ComponentWrapper::StopRoutineSafe(RoutineHandle handle) {
    if (handle) {
        StopRoutine(handle);
    }
}

void ComponentWrapper::StopAllRunningRoutines() {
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

RoutineHandle
ComponentWrapper::InvokeActionDelayedByAnimationClipLength(const Platform::SkeletonAnimation& animator,
                                                           const std::string& animationClipName,
                                                           Action action, bool useUnscaledTime) {
    const Platform::SkeletonClip* clip = animator.Clips().Find(animationClipName);
    if (!clip) {
        Platform::Log::Error("Clip " + animationClipName + " not found on " + animator.Name());
    }
    const float length = clip ? static_cast<float>(clip->duration) : 0.0f;
    return StartDelayedRoutine(std::move(action), length, useUnscaledTime);
}

} // namespace Vog::Managers
