/*
 * Converts achievement records to and from JSON and keeps their conditions in two forms: a map for
 * lookups and two parallel lists for storage. Before writing, OnBeforeSerialize must run so that
 * the lists reflect the map; after reading, OnAfterDeserialize must run so that the map reflects
 * the lists. The JSON methods do neither step themselves. Enums travel as their integer values,
 * and the save object passes each step on to its records.
 */
#include "framework/saves/AchievementSave.h"

#include <algorithm>

namespace Vog::Saves {
namespace {

template <class Enum> void ReadEnumIfPresent(const Platform::Json& json, std::string_view key, Enum& member) {
    // Starts from the current value, so a missing key leaves the member as it was.
    int number = static_cast<int>(member);
    if (Platform::ReadIfPresent(json, key, number)) {
        member = static_cast<Enum>(number);
    }
}

} // namespace

AchievementSaveObject::AchievementSaveObject(int id, AchievementInterpreterType interpreterType, std::string name,
                                             std::string description, AchievementQuality quality, bool hidden,
                                             int desiredCount, MetaEventType desiredMetaEventType,
                                             std::vector<GameplayEventType> desiredGameplayEventTypes,
                                             Managers::CurrenciesValuesSet prize,
                                             const std::vector<std::string>& checkParamsNames,
                                             const std::vector<std::string>& checkParamsValues)
    : id(id), interpreterType(interpreterType), name(std::move(name)), description(std::move(description)),
      quality(quality), hidden(hidden), desiredCount(desiredCount), desiredMetaEventType(desiredMetaEventType),
      desiredGameplayEventTypes(std::move(desiredGameplayEventTypes)), prize(std::move(prize)),
      checkParamsNames(checkParamsNames), checkParamsValues(checkParamsValues) {
    // Runs in the body because it reads the members, which are filled from the parameters by then.
    PairCheckParams();
}

// Gives a fraction from 0 to 1 for counts that aren't negative: 3 of 4 is 0.75, and 7 of 5 is
// capped at 1 by the Done() check.
float AchievementSaveObject::CompletionPercentage() const {
    if (Done()) {
        return 1.0f;
    }
    // A target below 2 divides by 1, which rules out a division by zero.
    return static_cast<float>(collected) / static_cast<float>(desiredCount >= 2 ? desiredCount : 1);
}

void AchievementSaveObject::PairCheckParams() {
    checkParams.clear();
    // Names a, b, c with values 1, 2 give a=1 and b=2; c has no partner and is left out.
    const std::size_t count = std::min(checkParamsNames.size(), checkParamsValues.size());
    for (std::size_t index = 0; index < count; ++index) {
        // If a name occurs twice, its last value wins.
        checkParams[checkParamsNames[index]] = checkParamsValues[index];
    }
}

void AchievementSaveObject::OnBeforeSerialize() {
    // The map is the source here: changes made only to the lists are lost, and the new lists come
    // out in key order. Calling this after FromJson but before OnAfterDeserialize would overwrite
    // the lists just read with the old map's content.
    checkParamsNames.clear();
    checkParamsValues.clear();
    for (const auto& [key, value] : checkParams) {
        checkParamsNames.push_back(key);
        checkParamsValues.push_back(value);
    }
}

void AchievementSaveObject::OnAfterDeserialize() {
    PairCheckParams();
}

// Writes the lists as they stand and leaves out checkParams, so a condition added to the map alone
// is missing unless OnBeforeSerialize ran first.
Platform::Json AchievementSaveObject::ToJson() const {
    Platform::Json gameplayTypes = Platform::Json::array();
    for (const GameplayEventType type : desiredGameplayEventTypes) {
        gameplayTypes.push_back(static_cast<int>(type));
    }
    return {{"id", id},
            {"interpreterType", static_cast<int>(interpreterType)},
            {"name", name},
            {"description", description},
            {"quality", static_cast<int>(quality)},
            {"hidden", hidden},
            {"desiredCount", desiredCount},
            {"desiredMetaEventType", static_cast<int>(desiredMetaEventType)},
            {"desiredGameplayEventTypes", gameplayTypes},
            {"collected", collected},
            {"prize", prize.ToJson()},
            {"claimed", claimed},
            {"checkParamsNames", checkParamsNames},
            {"checkParamsValues", checkParamsValues},
            {"claimedTime", claimedTime}};
}

// Fields whose keys are absent keep their present values, so an older or partial record can be
// read over defaults.
void AchievementSaveObject::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "id", id);
    ReadEnumIfPresent(json, "interpreterType", interpreterType);
    Platform::ReadIfPresent(json, "name", name);
    Platform::ReadIfPresent(json, "description", description);
    ReadEnumIfPresent(json, "quality", quality);
    Platform::ReadIfPresent(json, "hidden", hidden);
    Platform::ReadIfPresent(json, "desiredCount", desiredCount);
    ReadEnumIfPresent(json, "desiredMetaEventType", desiredMetaEventType);
    // Read into a temporary list so that the existing types are cleared only once the key has been
    // found.
    std::vector<int> gameplayTypes;
    if (Platform::ReadIfPresent(json, "desiredGameplayEventTypes", gameplayTypes)) {
        desiredGameplayEventTypes.clear();
        for (const int type : gameplayTypes) {
            desiredGameplayEventTypes.push_back(static_cast<GameplayEventType>(type));
        }
    }
    Platform::ReadIfPresent(json, "collected", collected);
    // A prize that is missing or isn't an object leaves the current one in place.
    if (const auto found = json.find("prize"); found != json.end() && found->is_object()) {
        prize.FromJson(*found);
    }
    Platform::ReadIfPresent(json, "claimed", claimed);
    // These refill the lists only; checkParams stays out of date until OnAfterDeserialize pairs
    // them.
    Platform::ReadIfPresent(json, "checkParamsNames", checkParamsNames);
    Platform::ReadIfPresent(json, "checkParamsValues", checkParamsValues);
    Platform::ReadIfPresent(json, "claimedTime", claimedTime);
}

void AchievementSave::OnBeforeSerialize() {
    for (AchievementSaveObject& record : achievementSaveObjects) {
        record.OnBeforeSerialize();
    }
}

void AchievementSave::OnAfterDeserialize() {
    // The records rebuild their maps before the base class step runs, so that step already finds
    // the conditions paired.
    for (AchievementSaveObject& record : achievementSaveObjects) {
        record.OnAfterDeserialize();
    }
    Save::OnAfterDeserialize();
}

Platform::Json AchievementSave::ToJson() const {
    return {{"achievementSaveObjects", ListToJson(achievementSaveObjects)}};
}

void AchievementSave::FromJson(const Platform::Json& json) {
    ListFromJson(json, "achievementSaveObjects", achievementSaveObjects);
}

} // namespace Vog::Saves
