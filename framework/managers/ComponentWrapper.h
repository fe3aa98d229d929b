#pragma once
// ComponentWrapper: the base of nearly every component of the game and the framework. It adds the
// enable hook AfterEnable, routines kept under an id, and one-line helpers for the usual routine shapes.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace Platform {
class Animator;
} // namespace Platform

namespace Vog::Managers {

class ComponentWrapper : public Platform::Component {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;
    // A routine can run only once, so whatever repeats one needs a fresh routine each time.
    using RoutineFactory = std::function<Platform::Routine()>;

    // The ids of routines stopped by the last disable are forgotten before AfterEnable runs.
    void OnEnable() final;
    virtual void AfterEnable() {}

    void Enable(bool enabled) { SetEnabled(enabled); }

    // Refused (false) while a routine runs under `id`, or while the component is inactive.
    bool TryStartRoutine(const std::string& id, Platform::Routine routine);
    // Also while the routine takes its first step, before TryStartRoutine has returned.
    bool IsRoutineRunning(const std::string& id) const;
    // The routine running under `id`, or none (also while it takes its first step).
    Platform::RoutineHandle GetRunningRoutine(const std::string& id) const;
    void TryStopRoutine(const std::string& id);
    void StopRoutineSafe(Platform::RoutineHandle handle);
    void StopAllRunningRoutines();

    Platform::RoutineHandle StartRoutineAfterOneFrame(Action action);
    Platform::RoutineHandle StartRoutineAfterOneFrame(Platform::Routine routine);
    Platform::RoutineHandle StartDelayedRoutine(Action action, float delay, bool useUnscaledTime = false);
    Platform::RoutineHandle StartDelayedRoutine(Platform::Routine routine, float delay,
                                                bool useUnscaledTime = false);
    // Forever: `interval` seconds of game time, then the action or a fresh routine run to its end.
    template <class Step>
    requires std::is_void_v<std::invoke_result_t<Step&>> Platform::RoutineHandle
    StartRepeatingRoutine(Step action, float interval) {
        return StartRepeatingAction(Action(std::move(action)), interval);
    }
    Platform::RoutineHandle StartRepeatingRoutine(RoutineFactory makeRoutine, float interval);
    // Tests the condition once a frame from the next frame on; calls the action the first time it holds.
    Platform::RoutineHandle StartRoutineWhen(Action doAfterConditionIsMet, Condition condition);
    // After the length of the animator's clip of that name. A clip its controller lacks (or an animator
    // without one) is logged, and the action still runs, a frame later, so whatever waits on it goes on.
    Platform::RoutineHandle
    InvokeActionDelayedByAnimationClipLength(const Platform::Animator& animator,
                                             const std::string& animationClipName, Action action,
                                             bool useUnscaledTime = false);

private:
    Platform::RoutineHandle StartRepeatingAction(Action action, float interval);
    // Each start under an id has its own ticket, so an ending routine forgets only its own entry.
    struct RunningRoutine {
        Platform::RoutineHandle handle; // none while its first step runs
        std::uint64_t ticket = 0;
    };
    Platform::Routine ForgetWhenEnded(std::string id, std::uint64_t ticket, Platform::RoutineHandle handle);

    std::map<std::string, RunningRoutine, std::less<>> runningRoutines;
    std::uint64_t lastTicket = 0;
};

} // namespace Vog::Managers
