// Achievements in the real game: start-up loads the shipped definitions into the save, and every
// won level moves them on, by itself, by its stars and by its id.

#include "framework/managers/AchievementManager.h"
#include "framework/saves/SaveSystem.h"
#include "game/saves/MainSave.h"
#include "game/turn/BootedGame.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Vog::Managers::AchievementManager;
using Vog::Managers::AnalyticsManager;

// Boots the whole game for each test and reads achievement progress as an id-to-count map, so
// comparisons don't depend on the order of the save's records.
class AchievementsInPlay : public BootedGameTest::BootedGame {
protected:
    // Progress by achievement id.
    static std::map<int, int> Progress(const std::vector<Vog::Saves::AchievementSaveObject>& records) {
        std::map<int, int> progress;
        for (const auto& record : records) {
            // A repeated id would keep only its last record's count.
            progress[record.id] = record.collected;
        }
        return progress;
    }
    // Reads the live save in memory; the overload above also takes records loaded back from
    // storage.
    static std::map<int, int> Progress() {
        return Progress(MainManager::SaveManager()->AchievementsSave().achievementSaveObjects);
    }
};

TEST_F(AchievementsInPlay, AWonLevelCountsItsEscapeAndStarsAndTheProgressReachesTheSaveFile) {
    ASSERT_TRUE(AchievementManager::Prepared());
    EXPECT_EQ(Progress(), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));

    Levels().OpenLevel("ch_0_lvl_0");
    Gameplay().AddStar();
    Gameplay().AddStar();
    Gameplay().UnloadCurrentLevel(true);
    // One win with two stars adds 1 to ids 1 and 2, and 2 to id 3; id 4 stays at 0 for this level.
    EXPECT_EQ(Progress(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {4, 0}}));
    EXPECT_TRUE(AchievementManager::Instance()->AchievementDone(1));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "achievement {achFirstEscapeName} is completed"));
    const AnalyticsManager::LoggedEvent* completed = LastEvent("ev_achievement");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->params, (AnalyticsManager::Params{{"achievementID", "1"}, {"achievementsUnlocked", "1"}}));
    EXPECT_EQ(AchievementManager::Instance()->SortedAchievementIds, (std::vector<int>{1, 2, 3, 4}));

    // Thirty steps of 0.02 s, 0.6 s of game time, let the requested save get written before it is
    // read back.
    Frames(30);
    // A separate object, so the counts compared below can't come from the live save.
    MainSave loaded;
    ASSERT_FALSE(Vog::Saves::SaveSystem::FromStorage("", loaded));
    EXPECT_EQ(Progress(loaded.achievementsSave.achievementSaveObjects),
              (std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {4, 0}}));
}

TEST_F(AchievementsInPlay, ALostLevelCountsNothingAndAsksForNoSaveOfItsOwn) {
    Levels().OpenLevel("ch_0_lvl_0");
    Gameplay().AddStar();
    // Taken after the star, so that only requests made by the loss itself are counted.
    const int requests = SaveRequests();
    Gameplay().ChangeState(GameplayState::GameOver);
    EXPECT_EQ(Progress(), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(SaveRequests(), requests + 1) << "only the emptied level in progress asks";
}

TEST_F(AchievementsInPlay, OnlyTheLevelARecordNamesAsItsModeCompletesIt) {
    for (const char* level : {"ch_0_lvl_6", "ch_0_lvl_7"}) {
        Levels().OpenLevel(level);
        Gameplay().UnloadCurrentLevel(true);
        Frames(2);
    }
    // Two wins bring id 2 to 2 while id 1 stays at 1; without stars id 3 stays at 0, and only one
    // of the two levels moves id 4.
    EXPECT_EQ(Progress(), (std::map<int, int>{{1, 1}, {2, 2}, {3, 0}, {4, 1}}));
}

} // namespace
