#pragma once
// LevelsManager: the game's front to the level catalogue and the player's results. It opens a level,
// resumes the level in progress, finds the level after another, and records a level's result when
// the level is left. The results live in the save object; each one is written at once.

#include "framework/managers/Manager.h"
#include "game/level/LevelCatalogue.h"
#include "game/saves/LevelsSave.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelsManager : public Vog::Managers::Manager<LevelsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "LevelsManager";

    // The save object's results; without a save manager (a level tried on its own) they stay in memory.
    LevelsSave& Saves();
    const LevelsSave& Saves() const;
    // The catalogue of the root's game data; an empty one without a root.
    const LevelsInformation& LevelsInfo() const;

    // Opens the gameplay screen and starts the level there; an unknown id changes nothing.
    void OpenLevel(std::string_view levelID);
    // The same for the level in progress of the continue save; nothing when there is none or its id
    // is not in the catalogue.
    void ResumeLevel();
    // The entry after that one in play order, across chapters; none after the last level or for an
    // unknown id.
    std::optional<LevelInfo> TryGetNextLevel(std::string_view currentLevelID) const;
    // -1 for a level never left.
    int GetAchievedStars(std::string_view levelID) const;
    void UpdateLevelProgress(int stars, const std::string& levelID, bool isCompletedOnce);

private:
    LevelsSave unsavedResults;
};
