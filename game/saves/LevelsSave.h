#pragma once
// LevelsSave: the player's results per level: the best stars of one play and whether the level was
// ever won.

#include "framework/saves/Save.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelSaveData {
    std::string levelID;
    int stars = 0;
    bool isCompletedOnce = false;

    bool operator==(const LevelSaveData&) const = default;
};

class LevelsSave : public Vog::Saves::Save<LevelsSave> {
public:
    std::vector<LevelSaveData> levelSaves;

    const std::vector<LevelSaveData>& LevelSaves() const { return levelSaves; }
    bool IsLevelSaveExists(std::string_view id) const { return TryGetLevelSave(id).has_value(); }
    bool IsLevelSaveExists(const LevelSaveData& record) const { return IsLevelSaveExists(record.levelID); }
    std::optional<LevelSaveData> TryGetLevelSave(std::string_view id) const;
    // Keeps the best stars and remembers a completion for good.
    void SaveLevel(const LevelSaveData& result);

    // Over every level with a record; a level a save file lists twice counts once, with its best.
    int CompletedLevelsCount() const;
    int BestStarsSum() const;

    Platform::Json ToJson() const override;
    void FromJson(const Platform::Json& json) override;
};
