// The save in the real start-up scene: what start-up itself puts into the file.

#include "framework/saves/SaveSystem.h"
#include "game/saves/MainSave.h"
#include "game/startup/SessionCalendar.h"
#include "game/turn/BootedGame.h"

#include <gtest/gtest.h>

namespace {

// Start-up's own pending write is looked at before the menu has finished sliding in.
class SaveAtStartTest : public BootedGameTest::BootedGame {
protected:
    SaveAtStartTest() : BootedGame(false) {}
};

TEST_F(SaveAtStartTest, TheFirstSessionsDayReachesTheFileOnceTheRequestSettles) {
    EXPECT_FALSE(MainManager::SaveManager()->LoadProblem());
    Frames(30);
    EXPECT_EQ(MainManager::SaveManager()->Writes(), 1);
    MainSave onDisk;
    EXPECT_FALSE(Vog::Saves::SaveSystem::FromStorage("", onDisk));
    EXPECT_EQ(onDisk.playerProgressSave.sessionDayZeroTimestamp, SessionCalendar::Today());
    EXPECT_EQ(onDisk.playerProgressSave.sessionPreviousTimestamp, SessionCalendar::Today());
}

TEST_F(SaveAtStartTest, PausingWritesAtOnceWhatIsPending) {
    const int writes = MainManager::SaveManager()->Writes();
    ASSERT_TRUE(MainManager::SaveManager()->SaveScheduled());
    engine.NotifyPause(true);
    EXPECT_EQ(MainManager::SaveManager()->Writes(), writes + 1);
    EXPECT_FALSE(MainManager::SaveManager()->SaveScheduled());
}

} // namespace
