/*
 * Turns one event into a change of a record's collected count. Gameplay events add 1 when their
 * type is wanted and look at no conditions; meta events must also pass the record's checkParams,
 * and then add an amount or replace the count. Nothing here saves or asks whether a record is
 * already done, so the caller must leave finished records out.
 */
#include "framework/managers/AchievementInterpreter.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <charconv>

namespace Vog::Managers {
namespace {

// Unlike the other checkParams this entry is no condition: its value is "event" or the metadata
// key that holds the amount.
constexpr const char* TO_COUNT = "toCount";
constexpr std::string_view COUNT_THE_EVENT = "event";

bool WantsMetaEvent(const Saves::AchievementSaveObject& record, const MetaEvent& event) {
    return record.desiredMetaEventType == Saves::MetaEventType::Any ||
           record.desiredMetaEventType == event.eventType;
}

// The metadata as a whole decimal number; "" and anything that is no number (a sender's mistake,
// logged) count as 0.
int MetaDataNumber(const MetaEvent& event, const std::string& key) {
    const std::string text = event.GetMetaData(key);
    if (text.empty()) {
        return 0;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up and fit an int: "12" gives 12, while "12x", "+5" and an
    // overflowing number give 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        Platform::Log::Warning("Achievement event metadata " + key + " is no whole number: " + text);
        return 0;
    }
    return number;
}

// The metadata key a record counts by, or none when it counts events.
const std::string* CountedKey(const Saves::AchievementSaveObject& record) {
    const auto found = record.checkParams.find(TO_COUNT);
    if (found == record.checkParams.end() || found->second.empty() || found->second == COUNT_THE_EVENT) {
        return nullptr;
    }
    // Points into the record's own checkParams, so it is good only while that map is left
    // unchanged.
    return &found->second;
}

// An empty wanted value accepts whatever the event says. An unknown key fails the whole record, so
// it gains nothing from meta events.
bool ConditionPasses(const std::string& key, const std::string& value, const MetaEvent& event) {
    if (key == TO_COUNT) {
        return true;
    }
    if (key == "result" || key == "mode") {
        const std::string actual = event.GetMetaData(key);
        return value.empty() || (!actual.empty() && actual == value);
    }
    Platform::Log::Error("One of achievement's checkParam has unknown name: " + key);
    return false;
}

} // namespace

void AchievementInterpreter::ProcessCountingGameplayAchievement(Saves::AchievementSaveObject& record,
                                                                const GameplayEvent& event) {
    const auto& wanted = record.desiredGameplayEventTypes;
    if (std::find(wanted.begin(), wanted.end(), event.eventType) != wanted.end()) {
        record.collected += 1;
    }
}

void AchievementInterpreter::ProcessCountingMetaAchievement(Saves::AchievementSaveObject& record,
                                                            const MetaEvent& event) {
    if (WantsMetaEvent(record, event)) {
        record.collected += CollectedAmount(record, event);
    }
}

void AchievementInterpreter::ProcessCheckValueMetaAchievement(Saves::AchievementSaveObject& record,
                                                              const MetaEvent& event) {
    const std::string* key = CountedKey(record);
    if (!key || !WantsMetaEvent(record, event) || !DoesMetaDataSatisfyAchievement(record, event)) {
        return;
    }
    // Replaces rather than adds: progress 7 followed by metadata "3" becomes 3, and unreadable
    // metadata makes it 0.
    record.collected = MetaDataNumber(event, *key);
}

bool AchievementInterpreter::DoesMetaDataSatisfyAchievement(const Saves::AchievementSaveObject& record,
                                                            const MetaEvent& event) {
    // A record without checkParams passes, since all_of is true for an empty range.
    return std::all_of(record.checkParams.begin(), record.checkParams.end(),
                       [&event](const auto& condition) { return ConditionPasses(condition.first, condition.second, event); });
}

int AchievementInterpreter::CollectedAmount(const Saves::AchievementSaveObject& record, const MetaEvent& event) {
    if (!DoesMetaDataSatisfyAchievement(record, event)) {
        return 0;
    }
    const auto found = record.checkParams.find(TO_COUNT);
    if (found == record.checkParams.end() || found->second == COUNT_THE_EVENT) {
        return 1;
    }
    return MetaDataNumber(event, found->second);
}

} // namespace Vog::Managers
