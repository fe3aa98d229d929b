/*
 * Limits how often something happens by counting time stamps that have not yet expired. Expired
 * stamps are dropped only when a new one is asked for, so ToString and Timestamps may still show
 * some.
 */
#include "framework/utils/CooldownHandler.h"

#include "platform/core/Time.h"
#include "platform/services/Format.h"

namespace Vog::Utils {

bool CooldownHandler::TryToAddNewTimestamp(float durationInSecs) {
    UpdateTimestamps();
    // Compared as int, so a limit of zero or less refuses every request.
    if (static_cast<int>(timestamps.size()) >= timestampsMaxNum) {
        return false;
    }
    timestamps.push_back({Platform::Time::RealTimeSinceStart(), durationInSecs});
    return true;
}

void CooldownHandler::ChangeNewestTimestampDuration(float durationInSecs) {
    if (!timestamps.empty()) {
        // Stamps are appended in order of time, so the last is the newest.
        timestamps.back().timestampDurationInSecs = durationInSecs;
    }
}

void CooldownHandler::UpdateTimestamps() {
    const double now = Platform::Time::RealTimeSinceStart();
    std::erase_if(timestamps, [now](const TimestampRecord& stamp) {
        // The end itself still blocks: a stamp at 10 with duration 1 holds at 11 and goes just
        // after.
        return now > stamp.timestampValue + stamp.timestampDurationInSecs;
    });
}

std::string CooldownHandler::ToString() const {
    std::string text;
    for (const TimestampRecord& stamp : timestamps) {
        text += Platform::Format("\ttimestamp: {0}, duration in seconds: {1}\n", stamp.timestampValue,
                                 stamp.timestampDurationInSecs);
    }
    return text;
}

} // namespace Vog::Utils
