#include "game/level/LevelsManager.h"

#include "game/MainManager.h"
#include "game/turn/GameplayManager.h"

#include <algorithm>

std::optional<LevelSaveData> LevelsSave::TryGetLevelSave(std::string_view id) const {
    const auto found = std::ranges::find(levelSaves, id, &LevelSaveData::levelID);
    return found != levelSaves.end() ? std::optional(*found) : std::nullopt;
}

void LevelsSave::SaveLevel(const LevelSaveData& result) {
    const auto found = std::ranges::find(levelSaves, result.levelID, &LevelSaveData::levelID);
    if (found == levelSaves.end()) {
        levelSaves.push_back(result);
        return;
    }
    found->isCompletedOnce = found->isCompletedOnce || result.isCompletedOnce;
    found->stars = std::max(found->stars, result.stars);
}

const LevelsInformation& LevelsManager::LevelsInfo() const {
    static const LevelsInformation NONE;
    const MainManager* root = MainManager::Instance();
    return root ? root->gameData.levelData : NONE;
}

void LevelsManager::OpenLevel(std::string_view levelID) {
    const auto entry = LevelsInfo().TryGetLevelByID(levelID);
    MainManager* root = MainManager::Instance();
    if (!entry || !root) {
        return;
    }
    root->OpenScreen(Screens::Gameplay, [level = *entry] {
        if (GameplayManager* gameplay = GameplayManager::Instance()) {
            gameplay->StartLevel(level);
        }
    });
    root->ChangeGameState(GameStates::Game);
}

std::optional<LevelInfo> LevelsManager::TryGetNextLevel(std::string_view currentLevelID) const {
    bool foundCurrent = false;
    for (const Chapter& chapter : LevelsInfo().Chapters()) {
        for (const LevelInfo& level : chapter.levels) {
            if (foundCurrent) {
                return level;
            }
            foundCurrent = level.levelID == currentLevelID;
        }
    }
    return std::nullopt;
}

int LevelsManager::GetAchievedStars(std::string_view levelID) const {
    const auto record = saves.TryGetLevelSave(levelID);
    return record ? record->stars : -1;
}

void LevelsManager::UpdateLevelProgress(int stars, const std::string& levelID, bool isCompletedOnce) {
    saves.SaveLevel({levelID, stars, isCompletedOnce});
    if (Vog::Managers::ProjectSaveManager* save = MainManager::SaveManager()) {
        save->SaveLocalForce();
    }
}
