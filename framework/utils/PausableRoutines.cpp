/*
 * Runs an action after a delay and makes up for the time spent paused. Each pause is kept on its
 * handle as a pair of timestamps. The coroutine sleeps through the whole delay even when paused
 * midway, then drains those records and sleeps again for as long as the pauses overlapped that
 * sleep. The group's map holds an entry until the wait finishes, is stopped or is cleared on
 * enable, and a group pause walks that map.
 */
#include "framework/utils/PausableRoutines.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace Vog::Utils {

// A second call during an open pause changes nothing, so the first start time stands and one
// Unpause ends it.
bool PausableRoutineHandle::Pause() {
    if (CurrentPauseData) {
        return false;
    }
    CurrentPauseData = PauseRecord{Now(), 0};
    return true;
}

bool PausableRoutineHandle::Unpause() {
    if (!CurrentPauseData) {
        return false;
    }
    // A pause enters the queue only here, so a record taken from it has both timestamps set.
    CurrentPauseData->PauseStopTimestamp = Now();
    queue.push_back(*CurrentPauseData);
    CurrentPauseData.reset();
    return true;
}

std::optional<PauseRecord> PausableRoutineHandle::DequeuePauseData() {
    if (queue.empty()) {
        return std::nullopt;
    }
    PauseRecord record = queue.front();
    queue.pop_front();
    return record;
}

bool PausableRoutineHandle::TryDequeuePauseData(PauseRecord& record) {
    const std::optional<PauseRecord> next = DequeuePauseData();
    if (next) {
        record = *next;
    }
    return next.has_value();
}

// Must read the same clock that WaitFor sleeps on, since pause times are compared with the sleep's
// start and end.
double PausableRoutineHandle::Now() const {
    return UseUnscaledTime ? Platform::Time::RealTimeSinceStart() : Platform::Time::TimeSinceStart();
}

namespace {

Platform::Wait WaitFor(const PausableRoutineHandle& handle, double seconds) {
    return handle.UseUnscaledTime ? Platform::Wait::RealSeconds(seconds) : Platform::Wait::Seconds(seconds);
}

// The time the closed pauses spent inside [start, end]; a pause that begins with the window counts from
// the window's start, never less than nothing.
double PausedWithin(PausableRoutineHandle& handle, double start, double end) {
    double paused = 0;
    PauseRecord record;
    // Draining the queue counts each pause in one round only; a pause that closed before the
    // window gives a negative overlap, raised to 0.
    while (handle.TryDequeuePauseData(record)) {
        paused += std::max(0.0, std::min(record.PauseStopTimestamp, end) -
                                    std::max(record.PauseStartTimestamp, start));
    }
    return paused;
}

} // namespace

Platform::Routine PausableRoutines::DelayedWait(PausableHandle handle, Action onComplete, float delay) {
    // Pauses before the count begins only postpone it.
    while (handle->IsPaused()) {
        co_await Platform::Wait::NextFrame();
    }
    double start = handle->Now();
    double wait = delay;
    while (true) {
        co_await WaitFor(*handle, wait);
        const double end = start + wait;
        // An open pause has no record yet, so the overlap is measured only once it closes.
        while (handle->IsPaused()) {
            co_await Platform::Wait::NextFrame();
        }
        // With a delay of 10 from time 0 and a pause from 8 to 15, the overlap is 10 - 8 = 2, so
        // the next sleep runs from 15 to 17.
        wait = PausedWithin(*handle, start, end);
        if (wait <= 0) {
            break;
        }
        start = handle->Now();
    }
    // Erased before the action runs, so stopping this handle from inside the action finds no entry
    // and does nothing.
    routinesToOwners.erase(handle);
    onComplete();
}

PausableHandle PausableRoutines::StartRoutine(Managers::ComponentWrapper& owner, Action onComplete,
                                              float delay, bool useUnscaledTime) {
    auto handle = std::make_shared<PausableRoutineHandle>(useUnscaledTime);
    routinesToOwners.emplace(handle, Platform::Ref<Managers::ComponentWrapper>(owner));
    // Paused before the routine starts, so DelayedWait holds back its count until the group
    // resumes.
    if (allPaused) {
        handle->Pause();
    }
    handle->Routine = owner.StartRoutine(DelayedWait(handle, std::move(onComplete), delay));
    return handle;
}

void PausableRoutines::StopRoutine(const PausableHandle& handle) {
    const auto found = routinesToOwners.find(handle);
    if (found == routinesToOwners.end()) {
        return;
    }
    if (found->second) {
        found->second->StopRoutineSafe(handle->Routine);
    }
    routinesToOwners.erase(found);
}

void PausableRoutines::PauseRoutines() {
    for (const auto& [handle, owner] : routinesToOwners) {
        handle->Pause();
    }
    allPaused = true;
}

// Also resumes handles that were paused one by one; handles that are not paused ignore the call.
void PausableRoutines::UnpauseRoutines() {
    for (const auto& [handle, owner] : routinesToOwners) {
        handle->Unpause();
    }
    allPaused = false;
}

void PausableRoutines::OnEnabled() {
    routinesToOwners.clear();
    allPaused = false;
}

PausableRoutines& PausableRoutinesHandler::Routines() {
    if (!routines) {
        routines = std::make_unique<PausableRoutines>();
    }
    return *routines;
}

PausableHandle PausableRoutinesHandler::StartPausableDelayedRoutine(PausableRoutines::Action onComplete,
                                                                    float delay, bool useUnscaledTime) {
    return Routines().StartRoutine(*this, std::move(onComplete), delay, useUnscaledTime);
}

void PausableRoutinesHandler::StopPausableDelayedRoutine(const PausableHandle& handle) {
    Routines().StopRoutine(handle);
}

// Creates the group if needed, so a pause made before the first start is remembered and later
// routines begin paused.
void PausableRoutinesHandler::PauseRoutines() {
    Routines().PauseRoutines();
}

void PausableRoutinesHandler::UnpauseRoutines() {
    Routines().UnpauseRoutines();
}

void PausableRoutinesHandler::AfterEnable() {
    if (routines) {
        routines->OnEnabled();
    }
}

} // namespace Vog::Utils
