/*
 * Maps the session and review stamps to JSON members and back; a member absent on reading leaves
 * its field as it was.
 */
#include "framework/saves/PlayerProgressSave.h"

namespace Vog::Saves {

// Equality compares this output too, so a new field must be added here and in FromJson, or it is
// neither saved nor compared.
Platform::Json PlayerProgressSave::ToJson() const {
    return {{"sessionDayZeroTimestamp", sessionDayZeroTimestamp},
            {"sessionPreviousTimestamp", sessionPreviousTimestamp},
            {"storeReviewPreviousTimestamp", storeReviewPreviousTimestamp},
            {"storeReviewOpened", storeReviewOpened},
            {"inAppNativeReviewRequestTimestamp", inAppNativeReviewRequestTimestamp}};
}

void PlayerProgressSave::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "sessionDayZeroTimestamp", sessionDayZeroTimestamp);
    Platform::ReadIfPresent(json, "sessionPreviousTimestamp", sessionPreviousTimestamp);
    Platform::ReadIfPresent(json, "storeReviewPreviousTimestamp", storeReviewPreviousTimestamp);
    Platform::ReadIfPresent(json, "storeReviewOpened", storeReviewOpened);
    Platform::ReadIfPresent(json, "inAppNativeReviewRequestTimestamp", inAppNativeReviewRequestTimestamp);
}

} // namespace Vog::Saves
