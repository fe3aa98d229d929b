#pragma once
// PausableRoutines: actions run after a delay whose countdown can be paused and resumed as a group;
// time spent paused inside the wait is added to it. One routine owns each wait from start to end, so
// stopping its handle stops all of it.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Vog::Utils {

class PausableRoutineHandle;

struct PauseRecord {
    double PauseStartTimestamp = 0;
    double PauseStopTimestamp = 0;
};

class PausableRoutineHandle {
public:
    explicit PausableRoutineHandle(bool useUnscaledTime) : UseUnscaledTime(useUnscaledTime) {}

    Platform::RoutineHandle Routine;
    const bool UseUnscaledTime;

    bool IsPaused() const { return CurrentPauseData.has_value(); }
    bool Pause();
    bool Unpause();
    std::optional<PauseRecord> DequeuePauseData();
    bool TryDequeuePauseData(PauseRecord& record);
    // Now in the handle's time base: real time or game time.
    double Now() const;

private:
    std::optional<PauseRecord> CurrentPauseData;
    std::deque<PauseRecord> queue;
};

using PausableHandle = std::shared_ptr<PausableRoutineHandle>;

class PausableRoutines {
public:
    using Action = std::function<void()>;

    PausableHandle StartRoutine(Managers::ComponentWrapper& owner, Action onComplete, float delay,
                                bool useUnscaledTime);
    void StopRoutine(const PausableHandle& handle);
    void PauseRoutines();
    void UnpauseRoutines();
    // The owner was disabled: its waits are gone.
    void OnEnabled();

    bool AllPaused() const { return allPaused; }
    std::size_t Count() const { return routinesToOwners.size(); }

private:
    Platform::Routine DelayedWait(PausableHandle handle, Action onComplete, float delay);

    std::map<PausableHandle, Platform::Ref<Managers::ComponentWrapper>> routinesToOwners;
    bool allPaused = false;
};

// The component that runs a group of pausable delayed actions on itself.
class PausableRoutinesHandler : public Managers::ComponentWrapper {
public:
    PausableHandle StartPausableDelayedRoutine(PausableRoutines::Action onComplete, float delay,
                                               bool useUnscaledTime);
    void StopPausableDelayedRoutine(const PausableHandle& handle);
    void PauseRoutines();
    void UnpauseRoutines();
    void AfterEnable() override;

private:
    PausableRoutines& Routines();

    std::unique_ptr<PausableRoutines> routines;
};

} // namespace Vog::Utils
