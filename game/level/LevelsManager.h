#pragma once
// LevelsManager: the game's front to the level catalogue and the player's results. It opens a level,
// finds the level after another, and records a level's result when the level is left. The results
// are kept in memory until the save file holds them.

#include "framework/managers/Manager.h"
#include "game/level/LevelCatalogue.h"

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

struct LevelsSave {
    std::vector<LevelSaveData> levelSaves;

    bool IsLevelSaveExists(std::string_view id) const { return TryGetLevelSave(id).has_value(); }
    std::optional<LevelSaveData> TryGetLevelSave(std::string_view id) const;
    // Keeps the best stars and remembers a completion for good.
    void SaveLevel(const LevelSaveData& result);
};

class LevelsManager : public Vog::Managers::Manager<LevelsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "LevelsManager";

    LevelsSave& Saves() { return saves; }
    // The catalogue of the root's game data; an empty one without a root.
    const LevelsInformation& LevelsInfo() const;

    // Opens the gameplay screen and starts the level there; an unknown id changes nothing.
    void OpenLevel(std::string_view levelID);
    // The entry after that one in play order, across chapters; none after the last level or for an
    // unknown id.
    std::optional<LevelInfo> TryGetNextLevel(std::string_view currentLevelID) const;
    // -1 for a level never left.
    int GetAchievedStars(std::string_view levelID) const;
    void UpdateLevelProgress(int stars, const std::string& levelID, bool isCompletedOnce);

private:
    LevelsSave saves;
};
