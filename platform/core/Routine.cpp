/*
 * Runs coroutines in the slots of one entry table. Start adopts a coroutine into a slot and
 * resumes it at once; a resumed step ends either in Finish, which frees the slot and wakes the
 * routines awaiting it, or in Park, which queues it by its kind of wait. The Run calls take due
 * handles off those queues and resume them. A stopped routine leaves its handle behind in a queue,
 * and IsLive weeds it out by generation. Set the clock before the frame and fixed-step runs, since
 * both compare against its stamps.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/services/Log.h"

namespace Platform {

// The exception is still being handled here, so the bare throw raises it again just to sort it by
// type. Returning normally takes the coroutine to its final suspend, where Resume finds it done
// and finishes it: a failure ends this routine alone, and its waiters carry on as after a normal
// end. The owner is null if the routine was stopped during this step.
void Routine::promise_type::unhandled_exception() {
    const Component* owner = scheduler ? scheduler->OwnerOf(index) : nullptr;
    const std::string ownerName = owner ? owner->Name() : "?";
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Exception("Routine of " + ownerName + " failed: " + error.what());
    } catch (...) {
        Log::Exception("Routine of " + ownerName + " failed");
    }
}

// Runs at each co_await, inside the routine's own step. A ready awaiter lets the step go straight
// on; one that isn't ready suspends it and returns control to Resume, which parks or finishes it.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Wait next) {
    if (scheduler->entries[index].stopRequested) {
        return {*this, false}; // stopped during this step: it ends here, whatever it waits for
    }
    if (next.kind == WaitKind::RoutineEnd) {
        const RoutineHandle self{index, scheduler->entries[index].generation};
        // False means the awaited routine has already ended. No Finish would come to wake this
        // one, so it goes on without suspending.
        const bool waiting = scheduler->AddWaiter(next.routine, self);
        wait = std::move(next);
        return {*this, !waiting};
    }
    // Kept in the promise, where Park and WaitIsOver read it after the suspension.
    wait = std::move(next);
    return {*this, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    Component* owner = scheduler->OwnerOf(index);
    if (!owner) {
        return {*this, false}; // this routine is being stopped; it starts nothing new and ends here
    }
    // Start runs the nested routine up to its first wait within this step. If it ends right there,
    // its handle is already stale, AddWaiter refuses it and the outer routine continues without a
    // pause.
    const RoutineHandle started = scheduler->Start(*owner, std::move(nested));
    return await_transform(Wait::For(started));
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries) {
        // Finish clears the handle of an ended routine, so free slots are skipped and no frame is
        // destroyed twice.
        if (entry.coroutine) {
            entry.coroutine.destroy();
        }
    }
}

// Release takes the frame away from routine, whose destructor would otherwise destroy it. The
// returned handle may already be dead if the first step ran to the end.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    const RoutineHandle handle = Adopt(owner, coroutine);
    Resume(handle.index);
    return handle;
}

// A reused slot keeps the generation that Finish raised: after {2, 0} ends, the next routine in
// slot 2 gets {2, 1} and the old handle stays dead. The entry becomes the head of its owner's
// linked list, which starts at firstRoutine.
RoutineHandle RoutineScheduler::Adopt(Component& owner, Routine::Handle coroutine) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& entry = entries[index];
    entry.coroutine = coroutine;
    entry.owner = &owner;
    entry.ownerPrev = NONE;
    entry.ownerNext = owner.firstRoutine;
    entry.executing = false;
    entry.stopRequested = false;
    if (owner.firstRoutine != NONE) {
        entries[owner.firstRoutine].ownerPrev = index;
    }
    owner.firstRoutine = index;
    coroutine.promise().scheduler = this;
    coroutine.promise().index = index;
    return {index, entry.generation};
}

bool RoutineScheduler::IsLive(RoutineHandle handle) const {
    return handle && handle.index < entries.size() && entries[handle.index].generation == handle.generation &&
           entries[handle.index].coroutine;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return IsLive(handle); }

bool RoutineScheduler::AddWaiter(RoutineHandle awaited, RoutineHandle waiter) {
    if (!IsLive(awaited)) {
        return false;
    }
    entries[awaited.index].waiters.push_back(waiter);
    return true;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    // Copied out because the step may grow entries and move the Entry this came from.
    const Routine::Handle coroutine = entries[index].coroutine;
    entries[index].executing = true;
    coroutine.resume();
    // The resumed step may have started routines, so the entry vector may have moved.
    Entry& entry = entries[index];
    entry.executing = false;
    // A stop requested during the step takes effect here, once the coroutine has suspended and can
    // be destroyed.
    if (coroutine.done() || entry.stopRequested) {
        Finish(index);
    } else {
        Park(index);
    }
}

void RoutineScheduler::Park(std::uint32_t index) {
    Entry& entry = entries[index];
    const Wait& wait = entry.coroutine.promise().wait;
    const RoutineHandle handle{index, entry.generation};
    entry.waitFrame = currentFrame;
    entry.waitFixedStep = currentFixedStep;
    entry.elapsed = 0;
    entry.framesLeft = wait.frames;
    switch (wait.kind) {
    case WaitKind::FixedStep:
        fixedQueue.push_back(handle);
        break;
    case WaitKind::EndOfFrame:
        endOfFrameQueue.push_back(handle);
        break;
    case WaitKind::RoutineEnd:
        break; // woken by the awaited routine's Finish
    default:
        frameQueue.push_back(handle);
        break;
    }
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Entry& entry = entries[index];
    entry.coroutine.destroy();
    entry.coroutine = {};
    ++entry.generation;
    Unlink(index);
    // Moved to a local because a resumed waiter may take over the freed slot or grow entries,
    // after which entry must not be used. The generation has gone up by now, so waiters already
    // see this routine as ended.
    const std::vector<RoutineHandle> waiters = std::move(entry.waiters);
    entry.waiters.clear();
    freeSlots.push_back(index);
    // A routine awaiting this one carries on at once, so "run X to its end, then ..." has no gap.
    for (const RoutineHandle waiter : waiters) {
        // A waiter may itself have ended since it registered. One marked by StopAllOwnedBy is
        // about to be ended and must not run another step.
        if (IsLive(waiter) && !entries[waiter.index].executing && !entries[waiter.index].stopRequested) {
            Resume(waiter.index);
        }
    }
}

// A second call does nothing: Stop unlinks an executing routine early, and Finish comes here again
// when its step ends.
void RoutineScheduler::Unlink(std::uint32_t index) {
    Entry& entry = entries[index];
    if (!entry.owner) {
        return;
    }
    if (entry.ownerPrev != NONE) {
        entries[entry.ownerPrev].ownerNext = entry.ownerNext;
    } else {
        entry.owner->firstRoutine = entry.ownerNext;
    }
    if (entry.ownerNext != NONE) {
        entries[entry.ownerNext].ownerPrev = entry.ownerPrev;
    }
    entry.owner = nullptr;
    entry.ownerPrev = entry.ownerNext = NONE;
}

// Queues aren't searched for the handle; it is dropped when its queue is next run.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsLive(handle)) {
        return;
    }
    Entry& entry = entries[handle.index];
    if (entry.executing) {
        // It runs on to its next wait, then ends. The owner may be gone by then, so let go of it now.
        entry.stopRequested = true;
        Unlink(handle.index);
    } else {
        Finish(handle.index);
    }
}

void RoutineScheduler::StopAllOwnedBy(Component& owner) {
    // Collected before any is ended, because Finish unlinks the very entries this walk follows.
    std::vector<RoutineHandle> owned;
    for (std::uint32_t index = owner.firstRoutine; index != NONE; index = entries[index].ownerNext) {
        owned.push_back({index, entries[index].generation});
    }
    // Mark them all first: ending one must not wake a routine of the same owner that awaits it.
    for (const RoutineHandle handle : owned) {
        entries[handle.index].stopRequested = true;
    }
    for (const RoutineHandle handle : owned) {
        Stop(handle);
    }
}

// Counts the frame's time into the entry, so it must run at most once per frame for each.
// Frames(2) begun in frame 10 goes from 2 to 1 in frame 11 and to 0 in frame 12, where it resumes;
// a count of zero or less ends at the first test.
bool RoutineScheduler::WaitIsOver(Entry& entry, double deltaTime, double unscaledDeltaTime) {
    // Summed frame deltas and delays typed as float (0.1f is a hair above 0.1) carry rounding; a hair's
    // breadth must not cost a whole frame.
    constexpr double EPSILON = 1e-6;
    const Wait& wait = entry.coroutine.promise().wait;
    switch (wait.kind) {
    case WaitKind::Frames:
        return --entry.framesLeft <= 0;
    case WaitKind::Seconds:
        entry.elapsed += deltaTime;
        return entry.elapsed + EPSILON >= wait.seconds;
    case WaitKind::RealSeconds:
        entry.elapsed += unscaledDeltaTime;
        return entry.elapsed + EPSILON >= wait.seconds;
    case WaitKind::Until:
        return !wait.condition || wait.condition();
    default:
        return true;
    }
}

// Seconds waits hold game time, so what is left is divided by the scale: 1 second left at scale
// 0.5 is due in 2 real seconds. At scale zero they can't come due and are left out.
std::optional<double> RoutineScheduler::SecondsUntilFirstClockWait(double timeScale) const {
    std::optional<double> first;
    for (const RoutineHandle handle : frameQueue) {
        if (!IsLive(handle)) {
            continue;
        }
        const Entry& entry = entries[handle.index];
        const Wait& wait = entry.coroutine.promise().wait;
        const double left = std::max(0.0, wait.seconds - entry.elapsed);
        std::optional<double> due;
        if (wait.kind == WaitKind::RealSeconds) {
            due = left;
        } else if (wait.kind == WaitKind::Seconds && timeScale > 0) {
            due = left / timeScale;
        }
        if (due && (!first || *due < *first)) {
            first = due;
        }
    }
    return first;
}

template <class KeepsWaiting>
void RoutineScheduler::ResumeDue(std::vector<RoutineHandle>& queue, KeepsWaiting keepsWaiting) {
    // Emptied first, so that Park can append new waits to the queue while this loop walks its own
    // list.
    std::vector<RoutineHandle> waiting = std::exchange(queue, {});
    std::vector<RoutineHandle> stillWaiting;
    stillWaiting.reserve(waiting.size());
    for (const RoutineHandle handle : waiting) {
        if (!IsLive(handle)) {
            continue;
        }
        if (keepsWaiting(entries[handle.index])) {
            stillWaiting.push_back(handle);
            continue;
        }
        Resume(handle.index);
    }
    // Waits begun while resuming are younger than every survivor, so they queue behind them.
    stillWaiting.insert(stillWaiting.end(), queue.begin(), queue.end());
    queue = std::move(stillWaiting);
}

void RoutineScheduler::RunFrameWaits(double deltaTime, double unscaledDeltaTime) {
    ResumeDue(frameQueue, [&](Entry& entry) {
        // The stamp is tested first, so a wait begun in this frame isn't charged the frame's
        // delta. Seconds(0.5) begun in frame 10 with deltas of 0.25 resumes in frame 12.
        return entry.waitFrame >= currentFrame || !WaitIsOver(entry, deltaTime, unscaledDeltaTime);
    });
}

void RoutineScheduler::RunFixedStepWaits() {
    ResumeDue(fixedQueue, [this](const Entry& entry) { return entry.waitFixedStep >= currentFixedStep; });
}

// No stamp is compared, so a wait begun earlier in the frame ends in the same frame. A routine
// that waits for the end of the frame again lands in the emptied queue and stays there until the
// next call.
void RoutineScheduler::RunEndOfFrameWaits() {
    const std::vector<RoutineHandle> waiting = std::exchange(endOfFrameQueue, {});
    for (const RoutineHandle handle : waiting) {
        if (IsLive(handle)) {
            Resume(handle.index);
        }
    }
}

} // namespace Platform
