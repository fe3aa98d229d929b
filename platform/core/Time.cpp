/*
 * Turns each frame's measured delta into clamped real time, scaled game time and a debt of fixed
 * steps, and converts between Unix seconds and local dates. BeginFrame fills the accumulator that
 * TakeFixedSteps drains, so it has to run first for a frame's own time to count. The static
 * functions keep no state; they go through the current engine's clock.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <ctime>

#include "platform/core/Engine.h"

namespace Platform {
namespace {

using namespace std::chrono;

LocalDateTime FromDays(std::int64_t unixSeconds, int offset) {
    const sys_seconds local{seconds{unixSeconds + offset}};
    // floor goes to the earlier day even before 1970, so the clock part is never negative: -1 with
    // offset 0 becomes 1969-12-31 23:59:59.
    const auto midnight = floor<days>(local);
    const year_month_day date{midnight};
    const hh_mm_ss clock{local - midnight};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            offset};
}

std::int64_t DaysSinceEpoch(const LocalDateTime& local) {
    const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                              day{static_cast<unsigned>(local.day)}};
    return (sys_days{date} - sys_days{}).count();
}

} // namespace

void Clock::BeginFrame(double unscaledDelta) {
    ++frameCount;
    // With the default maximum a 2 s stall counts as 1/3 s, and a negative delta as 0. Both clocks
    // and the accumulator build on this clamped value.
    unscaledDeltaTime = std::clamp(unscaledDelta, 0.0, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    fixedAccumulator += deltaTime;
}

// With a 0.02 s step and 0.05 s accumulated this returns 2 and leaves 0.01 s for later frames. A
// step of zero or less returns 0 instead of looping forever.
int Clock::TakeFixedSteps() {
    int steps = 0;
    // The small slack keeps 1/60 s frames with a 1/60 s fixed step at exactly one step each.
    while (fixedDeltaTime > 0 && fixedAccumulator + 1e-9 >= fixedDeltaTime) {
        fixedAccumulator -= fixedDeltaTime;
        ++steps;
    }
    return steps;
}

Clock& Time::Current() { return Engine::Current().GetClock(); }

float Time::DeltaTime() { return static_cast<float>(Current().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Current().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(Current().fixedDeltaTime); }
float Time::TimeScale() { return static_cast<float>(Current().timeScale); }
// A negative scale becomes 0, which stops game time while real time runs on. The current frame's
// deltaTime is already computed, so the change shows from the next BeginFrame.
void Time::SetTimeScale(float scale) { Current().timeScale = std::max(0.0f, scale); }
double Time::TimeSinceStart() { return Current().time; }
double Time::RealTimeSinceStart() { return Current().unscaledTime; }
std::uint64_t Time::FrameCount() { return Current().frameCount; }

std::int64_t Time::UnixNow() {
    const Clock& clock = Current();
    const auto now = clock.wallClock ? clock.wallClock() : system_clock::now();
    return duration_cast<seconds>(now.time_since_epoch()).count();
}

int Time::UtcOffsetSeconds(std::int64_t unixSeconds) {
    // A fixed offset holds for every instant, so no daylight-saving change occurs under it.
    if (const auto fixed = Current().utcOffsetSeconds) {
        return *fixed;
    }
    const std::time_t instant = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    localtime_r(&instant, &parts);
    return static_cast<int>(parts.tm_gmtoff);
}

LocalDateTime Time::ToLocal(std::int64_t unixSeconds) {
    return FromDays(unixSeconds, UtcOffsetSeconds(unixSeconds));
}

// The offset stored in `local` is not read; the clock's own zone decides.
std::int64_t Time::FromLocal(const LocalDateTime& local) {
    const std::int64_t asIfUtc =
        DaysSinceEpoch(local) * 86400 + local.hour * 3600 + local.minute * 60 + local.second;
    // The offset in force at that local time: take it at the UTC guess, then once more after
    // correcting, which settles across a daylight-saving change.
    std::int64_t guess = asIfUtc - UtcOffsetSeconds(asIfUtc);
    // Say the zone goes from UTC-5 to UTC-4 at 07:00 UTC. For 03:30 local that day the first guess
    // is 08:30 UTC, where the offset is -4 h, so this line gives 07:30 UTC.
    guess = asIfUtc - UtcOffsetSeconds(guess);
    return guess;
}

} // namespace Platform
