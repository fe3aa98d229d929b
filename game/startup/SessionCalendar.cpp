/*
 * Converts between stamps and local dates, dropping the time of day so that only dates are
 * compared.
 */
#include "game/startup/SessionCalendar.h"

#include "platform/core/Time.h"

#include <chrono>

namespace {

std::chrono::sys_days DateOf(const Platform::LocalDateTime& local) {
    return std::chrono::year{local.year} / std::chrono::month{static_cast<unsigned>(local.month)} /
           std::chrono::day{static_cast<unsigned>(local.day)};
}

} // namespace

std::int64_t SessionCalendar::Today() {
    const Platform::LocalDateTime now = Platform::Time::LocalNow();
    return Platform::Time::FromLocal({.year = now.year, .month = now.month, .day = now.day});
}

int SessionCalendar::DaysSince(std::int64_t stamp) {
    // Subtracting dates, not seconds, makes 23:00 yesterday to 01:00 today count as 1 day, though
    // only two hours passed.
    const auto days = DateOf(Platform::Time::LocalNow()) - DateOf(Platform::Time::ToLocal(stamp));
    return static_cast<int>(days.count());
}
