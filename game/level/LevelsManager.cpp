/*
 * Connects the level catalogue, the player's save and the gameplay screen. Opening or resuming
 * first looks the level up, then opens the screen with a callback that starts play, then changes
 * the game state. The save and the root are fetched anew on each call, with fallbacks for results
 * and catalogue when they are absent.
 */
#include "game/level/LevelsManager.h"

#include "game/MainManager.h"
#include "game/saves/MainSave.h"
#include "game/turn/GameplayManager.h"

LevelsSave& LevelsManager::Saves() {
    MainSave* save = MainSave::Current();
    // Which object this refers to can change between calls as the current save comes or goes, so
    // fetch it again instead of holding on to the reference.
    return save ? save->levelsSave : unsavedResults;
}

const LevelsSave& LevelsManager::Saves() const {
    return const_cast<LevelsManager&>(*this).Saves();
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
    // The callback owns a copy of the entry, so it does not depend on the local `entry` still
    // being there when it runs.
    root->OpenScreen(Screens::Gameplay, [level = *entry] {
        if (GameplayManager* gameplay = GameplayManager::Instance()) {
            gameplay->StartLevel(level);
        }
    });
    root->ChangeGameState(GameStates::Game);
}

void LevelsManager::ResumeLevel() {
    const MainSave* save = MainSave::Current();
    const auto entry = save ? LevelsInfo().TryGetLevelByID(save->continueSave.LevelID()) : std::nullopt;
    MainManager* root = MainManager::Instance();
    if (!entry || !root) {
        return;
    }
    root->OpenScreen(Screens::Gameplay, [] {
        if (GameplayManager* gameplay = GameplayManager::Instance()) {
            gameplay->ResumeLevel();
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
            // Set after the test above, so the match takes effect one entry later. The flag lives
            // outside both loops: after the last level of one chapter comes the first level of the
            // next chapter that has any.
            foundCurrent = level.levelID == currentLevelID;
        }
    }
    return std::nullopt;
}

int LevelsManager::GetAchievedStars(std::string_view levelID) const {
    const auto record = Saves().TryGetLevelSave(levelID);
    return record ? record->stars : -1;
}

void LevelsManager::UpdateLevelProgress(int stars, const std::string& levelID, bool isCompletedOnce) {
    Saves().SaveLevel({levelID, stars, isCompletedOnce});
    if (Vog::Managers::ProjectSaveManager* save = MainManager::SaveManager()) {
        save->SaveLocalForce();
    }
}
