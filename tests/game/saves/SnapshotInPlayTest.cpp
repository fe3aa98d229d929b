// A snapshot loaded while a level is on screen: the level the snapshot holds comes back on screen, or
// the menu when it holds none, and the level it replaced leaves no result behind.

#include "framework/saves/SaveSystem.h"
#include "game/saves/MainSave.h"
#include "game/turn/BootedGame.h"

#include <gtest/gtest.h>

namespace {

class SnapshotInPlay : public BootedGameTest::BootedGame {
protected:
    static Vog::Managers::ProjectSaveManager& Saves() { return *MainManager::SaveManager(); }
    static std::string OpenPopupName() {
        const auto* popup = Vog::Managers::GuiManager::Instance()->GetCurrentPopup();
        return popup ? popup->GetObject().Name() : std::string();
    }
    void OpenLevel(const char* levelId) {
        Levels().OpenLevel(levelId);
        Frames(60);
        ASSERT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    }
};

TEST_F(SnapshotInPlay, ALevelLostWhileTheSnapshotLoadsPlaysOnFromItWithoutTheLostPopup) {
    OpenLevel("ch_0_lvl_0");
    ASSERT_TRUE(Saves().SaveSnapshot("start"));
    Gameplay().ChangeState(GameplayState::GameOver);
    Frames(10);

    ASSERT_TRUE(Saves().LoadSnapshot("start"));
    Frames(150); // past the two seconds after which a lost level shows its popup

    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_0");
    ASSERT_TRUE(Gameplay().CurrentRoom);
    EXPECT_EQ(Gameplay().CurrentRoom->roomPosition, (Platform::Vector2{0, 0}));
    EXPECT_EQ(OpenPopupName(), "");
    EXPECT_EQ(Gameplay().PlayerHitPoints(), 3);
}

TEST_F(SnapshotInPlay, ASnapshotWithoutALevelEndsTheOneOnScreenUnrecordedAtTheMenu) {
    ASSERT_TRUE(Saves().SaveSnapshot("menu"));
    OpenLevel("ch_0_lvl_0");
    Gameplay().AddStar();

    ASSERT_TRUE(Saves().LoadSnapshot("menu"));
    Frames(60);

    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "");
    EXPECT_EQ(Root().CurrentGameState(), GameStates::MainMenu);
    EXPECT_EQ(Levels().GetAchievedStars("ch_0_lvl_0"), -1) << "no result for the level that gave way";
    MainSave onDisk;
    ASSERT_FALSE(Vog::Saves::SaveSystem::FromStorage("", onDisk));
    EXPECT_EQ(onDisk.continueSave.LevelID(), "");
    EXPECT_FALSE(onDisk.levelsSave.IsLevelSaveExists("ch_0_lvl_0"));
}

TEST_F(SnapshotInPlay, AtTheMenuASnapshotChangesTheSaveAndNothingOnScreen) {
    OpenLevel("ch_0_lvl_0");
    ASSERT_TRUE(Saves().SaveSnapshot("level"));
    Gameplay().UnloadCurrentLevel(false);
    Root().OpenScreen(Screens::MainMenu);
    Frames(60);

    ASSERT_TRUE(Saves().LoadSnapshot("level"));
    Frames(10);
    EXPECT_FALSE(Gameplay().CurrentLevel) << "the menu offers to resume; nothing starts by itself";
    EXPECT_EQ(MainSave::Current()->continueSave.LevelID(), "ch_0_lvl_0");
}

} // namespace
