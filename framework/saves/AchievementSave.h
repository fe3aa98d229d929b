#pragma once
// AchievementSave: the achievements in the save, each record definition and progress together.
// A record's conditions on event metadata (checkParams) are written as two parallel lists of names
// and values.

#include "framework/managers/CurrencyBundles.h"
#include "framework/saves/Save.h"
#include "platform/services/EnumNames.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vog::Saves {

// The numbers are those saves and definitions were written with (there is no 1).
enum class AchievementInterpreterType { counting = 0, checkValue = 2 };
GLOOMHALL_ENUM_NAMES(AchievementInterpreterType, counting, checkValue)

enum class AchievementQuality { invalid = -1, bronze = 0, silver = 1, gold = 2 };
GLOOMHALL_ENUM_NAMES(AchievementQuality, invalid, bronze, silver, gold)

enum class MetaEventType { None = -1, Any = 0, GameFinished = 1 };
GLOOMHALL_ENUM_NAMES(MetaEventType, None, Any, GameFinished)

enum class GameplayEventType { None = 0, BulletBounced = 1, OverdriveUsed = 2 };
GLOOMHALL_ENUM_NAMES(GameplayEventType, None, BulletBounced, OverdriveUsed)

class AchievementSaveObject {
public:
    AchievementSaveObject() = default;
    // The conditions pair the two lists position by position, up to the shorter one.
    AchievementSaveObject(int id, AchievementInterpreterType interpreterType, std::string name,
                          std::string description, AchievementQuality quality, bool hidden, int desiredCount,
                          MetaEventType desiredMetaEventType, std::vector<GameplayEventType> desiredGameplayEventTypes,
                          Managers::CurrenciesValuesSet prize, const std::vector<std::string>& checkParamsNames,
                          const std::vector<std::string>& checkParamsValues);

    int id = 0;
    AchievementInterpreterType interpreterType = AchievementInterpreterType::counting;
    // Localisation keys.
    std::string name;
    std::string description;
    AchievementQuality quality = AchievementQuality::invalid;
    bool hidden = false;
    int desiredCount = 1;
    // Any counts every meta event.
    MetaEventType desiredMetaEventType = MetaEventType::None;
    std::vector<GameplayEventType> desiredGameplayEventTypes;
    int collected = 0;
    Managers::CurrenciesValuesSet prize;
    bool claimed = false;
    std::vector<std::string> checkParamsNames;
    std::vector<std::string> checkParamsValues;
    // Not written: rebuilt from the two lists after reading.
    std::map<std::string, std::string> checkParams;
    std::int64_t claimedTime = -1;

    bool Done() const { return collected >= desiredCount; }
    bool IsClaimable() const { return Done() && !claimed; }
    bool IsInProgress() const { return 0 < collected && collected < desiredCount; }
    bool IsWithNoProgress() const { return collected == 0 && 0 < desiredCount; }
    int ProgressClamped() const { return collected < desiredCount ? collected : desiredCount; }
    int TargetValue() const { return desiredCount; }
    float CompletionPercentage() const;

    bool operator==(const AchievementSaveObject& other) const { return id == other.id; }

    void OnBeforeSerialize();
    void OnAfterDeserialize();
    Platform::Json ToJson() const;
    void FromJson(const Platform::Json& json);

private:
    void PairCheckParams();
};

class AchievementSave : public Save<AchievementSave> {
public:
    std::vector<AchievementSaveObject> achievementSaveObjects;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    Platform::Json ToJson() const override;
    void FromJson(const Platform::Json& json) override;
};

} // namespace Vog::Saves
