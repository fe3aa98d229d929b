/*
 * Converts between local dates and Unix seconds and builds timer texts. The timer text is put
 * together from separate hour, minute and second fields, which share one padding helper.
 */
#include "framework/utils/TimeUtils.h"

#include "platform/services/Format.h"

namespace Vog::Utils {

std::int64_t TimeUtils::GetCurrentTimestamp() {
    // The local clock with its offset names the same instant as the UTC clock.
    return GetTimestampFromDate(Platform::Time::LocalNow());
}

std::int64_t TimeUtils::GetCurrentUtcTimestamp() {
    return Platform::Time::UnixNow();
}

std::int64_t TimeUtils::GetTimestampFromDate(const Platform::LocalDateTime& date) {
    return Platform::Time::FromLocal(date);
}

Platform::LocalDateTime TimeUtils::GetDateTimeFromTimestamp(std::int64_t timestamp) {
    return Platform::Time::ToLocal(timestamp);
}

std::string TimeUtils::ToTimerString(std::int64_t seconds, bool hideHoursIfZero) {
    std::string hours = hideHoursIfZero ? "" : "00:";
    // 3725 gives "01:02:05"; 3599 gives "59:59" or "00:59:59", depending on the flag.
    if (seconds >= 3600) {
        hours = ToTimerHoursString(seconds, true) + ":";
    }
    return hours + ToTimerMinutesString(seconds, true) + ":" + ToTimerSecondsString(seconds, true);
}

std::string TimeUtils::ToTimerString(double seconds, bool hideHoursIfZero) {
    return ToTimerString(static_cast<std::int64_t>(seconds), hideHoursIfZero);
}

std::string TimeUtils::ToTimerHoursString(std::int64_t seconds, bool atLeastTwoDigits) {
    // Hours do not wrap at a day: 90000 seconds give 25.
    return ToStringAtLeastTwoDigitsIfNeeded(seconds / 3600, atLeastTwoDigits);
}

std::string TimeUtils::ToTimerMinutesString(std::int64_t seconds, bool atLeastTwoDigits) {
    // Takes the whole hours back out of the total minutes: 3725 seconds are 62 minutes, less 60,
    // which leaves 2.
    return ToStringAtLeastTwoDigitsIfNeeded(seconds / 60 - (seconds / 3600) * 60, atLeastTwoDigits);
}

std::string TimeUtils::ToTimerSecondsString(std::int64_t seconds, bool atLeastTwoDigits) {
    return ToStringAtLeastTwoDigitsIfNeeded(seconds % 60, atLeastTwoDigits);
}

std::string TimeUtils::ToStringAtLeastTwoDigitsIfNeeded(std::int64_t integer, bool atLeastTwoDigits) {
    return atLeastTwoDigits ? ToStringAtLeastTwoDigits(integer) : std::to_string(integer);
}

std::string TimeUtils::ToStringAtLeastTwoDigits(std::int64_t integer) {
    // Pads without cutting: 0 gives "00", 9 gives "09", and 100 stays "100".
    return integer > 9 ? std::to_string(integer) : Platform::Format("0{0}", integer);
}

} // namespace Vog::Utils
