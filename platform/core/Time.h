#pragma once
// Time: frame and fixed deltas, the time scale, scaled and real time since start, and the local date
// with its time-zone offset. Everything is injectable, so a run (or a test) is repeatable.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetSeconds = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // Advances one frame by `unscaledDelta` seconds of real time (clamped to the largest step).
    void BeginFrame(double unscaledDelta);
    // How many fixed steps the accumulated game time owes this frame; consumes them.
    int TakeFixedSteps();

    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1;
    double time = 0;         // game time since start
    double unscaledTime = 0; // real time since start
    double fixedAccumulator = 0;

    WallClock wallClock;                   // none: the system clock
    std::optional<int> utcOffsetSeconds;   // none: the system time zone
};

// Static access to the running engine's clock, for game code.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double TimeSinceStart();
    static double RealTimeSinceStart();
    static std::uint64_t FrameCount();

    static std::int64_t UnixNow();
    static int UtcOffsetSeconds(std::int64_t unixSeconds);
    static LocalDateTime ToLocal(std::int64_t unixSeconds);
    // The Unix time of a local date and time (seconds since 1970-01-01 00:00 UTC).
    static std::int64_t FromLocal(const LocalDateTime& local);
    static LocalDateTime LocalNow() { return ToLocal(UnixNow()); }

private:
    static Clock& Current();
};

} // namespace Platform
