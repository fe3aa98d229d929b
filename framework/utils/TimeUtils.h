#pragma once
// TimeUtils: time stamps as 64-bit whole seconds of Unix time, and the timer texts of counters
// ("01:02:05"). Dates go through the player's local time, so a calendar day is a local midnight.

#include "platform/core/Time.h"

#include <cstdint>
#include <string>

namespace Vog::Utils {

class TimeUtils {
public:
    static std::int64_t GetCurrentTimestamp();
    static std::int64_t GetCurrentUtcTimestamp();
    static std::int64_t GetTimestampFromDate(const Platform::LocalDateTime& date);
    static std::int64_t GetTimestampFromMinutes(std::int64_t minutes) { return minutes * 60; }
    static Platform::LocalDateTime GetDateTimeFromTimestamp(std::int64_t timestamp);
    static std::chrono::seconds GetTimeSpanFromTimestamp(std::int64_t timestamp) {
        return std::chrono::seconds(timestamp);
    }

    // Below one hour the hours field is dropped on request, else shown as "00:".
    static std::string ToTimerString(std::int64_t seconds, bool hideHoursIfZero);
    // Fractions of a second are cut off first.
    static std::string ToTimerString(double seconds, bool hideHoursIfZero);
    static std::string ToTimerHoursString(std::int64_t seconds, bool atLeastTwoDigits);
    static std::string ToTimerMinutesString(std::int64_t seconds, bool atLeastTwoDigits);
    static std::string ToTimerSecondsString(std::int64_t seconds, bool atLeastTwoDigits);
    static std::string ToStringAtLeastTwoDigitsIfNeeded(std::int64_t integer, bool atLeastTwoDigits);
    static std::string ToStringAtLeastTwoDigits(std::int64_t integer);
};

} // namespace Vog::Utils
