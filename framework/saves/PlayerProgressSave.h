#pragma once
// PlayerProgressSave: the play-session and review time stamps, Unix seconds, 0 when never set.

#include "framework/saves/Save.h"

#include <cstdint>

namespace Vog::Saves {

class PlayerProgressSave : public Save<PlayerProgressSave> {
public:
    std::int64_t sessionDayZeroTimestamp = 0;
    std::int64_t sessionPreviousTimestamp = 0;
    std::int64_t storeReviewPreviousTimestamp = 0;
    bool storeReviewOpened = false;
    std::int64_t inAppNativeReviewRequestTimestamp = 0;

    Platform::Json ToJson() const override;
    void FromJson(const Platform::Json& json) override;

    bool operator==(const PlayerProgressSave& other) const { return ToJson() == other.ToJson(); }
};

// A member present and an object: the part reads it and runs its after-load hook.
template <class Part> void ReadPart(const Platform::Json& json, std::string_view key, Part& part) {
    const auto found = json.find(std::string(key));
    if (found != json.end() && found->is_object()) {
        part.FromJson(*found);
        part.OnAfterDeserialize();
    }
}

// The part's before-save hook, then its members.
template <class Part> Platform::Json WritePart(Part& part) {
    part.OnBeforeSerialize();
    return part.ToJson();
}

} // namespace Vog::Saves
