#pragma once
// Routines: C++20 coroutines owned by a component. Starting one runs it at once up to its first wait;
// waits resume in first-in, first-out order of when they began. Disabling or destroying the owner
// stops its routines (their coroutine frames are destroyed at their next wait at the latest).
//
//     Routine Blink(Light& light) {
//         co_await Wait::Seconds(0.5f);
//         light.Toggle();
//     }
//     component.StartRoutine(Blink(light));

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Component;
class RoutineScheduler;
class Routine;

struct RoutineHandle {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != std::numeric_limits<std::uint32_t>::max(); }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { Frames, Seconds, RealSeconds, FixedStep, Until, EndOfFrame, RoutineEnd };

// What a routine waits for. `co_await Wait::Seconds(1)`, `co_await Wait::Until(cond)`, ...
struct Wait {
    WaitKind kind = WaitKind::Frames;
    int frames = 1;
    double seconds = 0;
    std::function<bool()> condition;
    RoutineHandle routine;

    static Wait NextFrame() { return Frames(1); }
    static Wait Frames(int count) {
        Wait wait = Of(WaitKind::Frames);
        wait.frames = count;
        return wait;
    }
    // Game time, scaled by the time scale; resumes on the first frame whose accumulated time
    // reaches the delay, never in the frame the wait began.
    static Wait Seconds(double delay) { return Delay(WaitKind::Seconds, delay); }
    static Wait RealSeconds(double delay) { return Delay(WaitKind::RealSeconds, delay); }
    static Wait FixedStep() { return Of(WaitKind::FixedStep); }
    // Tested once per frame from the next frame on.
    template <class Condition> static Wait Until(Condition&& holds) {
        // g++ 12 destroys the temporaries of a co_await expression twice when the routine is stopped
        // while it waits there; a condition that owns something (a shared_ptr, a string) must be a
        // named local, so it lives in the coroutine frame instead.
        static_assert(std::is_lvalue_reference_v<Condition> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
                      "pass a condition that captures owning values as a named local");
        Wait wait = Of(WaitKind::Until);
        wait.condition = std::forward<Condition>(holds);
        return wait;
    }
    static Wait EndOfFrame() { return Of(WaitKind::EndOfFrame); }
    // Resumes as soon as the other routine ends or is stopped.
    static Wait For(RoutineHandle other) {
        Wait wait = Of(WaitKind::RoutineEnd);
        wait.routine = other;
        return wait;
    }

private:
    static Wait Of(WaitKind kind) {
        Wait wait;
        wait.kind = kind;
        return wait;
    }
    static Wait Delay(WaitKind kind, double delay) {
        Wait wait = Of(kind);
        wait.seconds = delay;
        return wait;
    }
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t index = 0;
        Wait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type& promise;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait next);
        WaitAwaiter await_transform(RoutineHandle other) { return await_transform(Wait::For(other)); }
        // Runs another routine, owned by the same component, to its end.
        WaitAwaiter await_transform(Routine&& nested);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) {
            handle.destroy();
        }
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle Release() { return std::exchange(handle, {}); }

    Handle handle;
};

// Owns every running routine. The engine drives it from the frame loop.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return entries.size() - freeSlots.size(); }

    // Frame stamps let waits tell "began this frame" from "began earlier".
    void SetClock(std::uint64_t frame, std::uint64_t fixedStep) {
        currentFrame = frame;
        currentFixedStep = fixedStep;
    }
    void RunFixedStepWaits();
    void RunFrameWaits(double deltaTime, double unscaledDeltaTime);
    void RunEndOfFrameWaits();
    // Real seconds from now until the first clock wait is due (game seconds at `timeScale`, real
    // seconds as they are); none while no routine waits on a clock. O(routines waiting on frames).
    std::optional<double> SecondsUntilFirstClockWait(double timeScale) const;

private:
    friend struct Routine::promise_type;
    static constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();

    struct Entry {
        Routine::Handle coroutine;
        std::uint32_t generation = 0;
        Component* owner = nullptr;
        std::uint32_t ownerPrev = NONE;
        std::uint32_t ownerNext = NONE;
        std::uint64_t waitFrame = 0;
        std::uint64_t waitFixedStep = 0;
        double elapsed = 0;
        int framesLeft = 0;
        bool executing = false;
        bool stopRequested = false;
        std::vector<RoutineHandle> waiters;
    };

    bool IsLive(RoutineHandle handle) const;
    RoutineHandle Adopt(Component& owner, Routine::Handle coroutine);
    void Resume(std::uint32_t index);
    void Park(std::uint32_t index);
    void Finish(std::uint32_t index);
    void Unlink(std::uint32_t index);
    bool WaitIsOver(Entry& entry, double deltaTime, double unscaledDeltaTime);
    // Resumes the routines of `queue` whose wait is over, keeping the others in order.
    template <class KeepsWaiting> void ResumeDue(std::vector<RoutineHandle>& queue, KeepsWaiting keepsWaiting);
    bool AddWaiter(RoutineHandle awaited, RoutineHandle waiter);
    Component* OwnerOf(std::uint32_t index) const { return entries[index].owner; }

    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::vector<RoutineHandle> frameQueue;
    std::vector<RoutineHandle> fixedQueue;
    std::vector<RoutineHandle> endOfFrameQueue;
    std::uint64_t currentFrame = 0;
    std::uint64_t currentFixedStep = 0;
};

} // namespace Platform
