// A snapshot loaded while a level is on screen: the level the snapshot holds comes back on screen, or
// the menu when it holds none, and the level it replaced leaves no result behind. At the menu, the
// list and the resume offer follow the snapshot.

#include "framework/saves/SaveSystem.h"
#include "game/saves/MainSave.h"
#include "game/screens/LevelFlow.h"
#include "game/screens/LevelSelectionButton.h"
#include "game/screens/SingleScreenMainMenu.h"
#include "game/turn/BootedGame.h"

#include <gtest/gtest.h>

namespace {

// Loads snapshots while a level or the menu is on screen and checks what the player then sees.
// Each test saves a named snapshot, moves the game on, loads the snapshot and runs frames so that
// the screens can settle before anything is checked. The order matters: a snapshot holds the state
// at the moment it was saved, so one taken before OpenLevel has no level in it.
class SnapshotInPlay : public BootedGameTest::BootedGame {
protected:
    static Vog::Managers::ProjectSaveManager& Saves() { return *MainManager::SaveManager(); }
    // Gives an empty name when no popup is open, so comparing with "" means that nothing is
    // showing.
    static std::string OpenPopupName() {
        const auto* popup = Vog::Managers::GuiManager::Instance()->GetCurrentPopup();
        return popup ? popup->GetObject().Name() : std::string();
    }
    static LevelSelectionButton& MenuButton(std::size_t index) {
        auto* menu =
            dynamic_cast<SingleScreenMainMenu*>(Vog::Managers::GuiManager::Instance()->GetMainMenuScreen());
        return *menu->LevelButtons().at(index);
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
    // Short of the two seconds, so the wait for the lost popup is still running when the snapshot
    // loads.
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
    // Taken before a level is opened, so it holds none to come back to.
    ASSERT_TRUE(Saves().SaveSnapshot("menu"));
    OpenLevel("ch_0_lvl_0");
    // Gives the level something to record, so that a result wrongly kept would show up below.
    Gameplay().AddStar();

    ASSERT_TRUE(Saves().LoadSnapshot("menu"));
    Frames(60);

    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "");
    EXPECT_EQ(Root().CurrentGameState(), GameStates::MainMenu);
    // -1 stands for no result at all, as distinct from a result of 0 stars.
    EXPECT_EQ(Levels().GetAchievedStars("ch_0_lvl_0"), -1) << "no result for the level that gave way";
    MainSave onDisk;
    // The file is read as well as the live state, since a result could be gone from one and remain
    // in the other.
    ASSERT_FALSE(Vog::Saves::SaveSystem::FromStorage("", onDisk));
    EXPECT_EQ(onDisk.continueSave.LevelID(), "");
    EXPECT_FALSE(onDisk.levelsSave.IsLevelSaveExists("ch_0_lvl_0"));
}

TEST_F(SnapshotInPlay, AtTheMenuASnapshotListsItsResultsAndOffersOrWithdrawsItsLevel) {
    ASSERT_TRUE(Saves().SaveSnapshot("fresh"));
    OpenLevel("ch_0_lvl_0");
    ASSERT_TRUE(Saves().SaveSnapshot("level"));
    // The star comes after the "level" snapshot, so the menu shows 1 now and must fall back to 0
    // once that snapshot loads.
    Gameplay().AddStar();
    LevelFlow::LeaveToMainMenu(true);
    Frames(60);
    ASSERT_EQ(OpenPopupName(), "");
    ASSERT_EQ(MenuButton(0).ShownStars(), 1);

    ASSERT_TRUE(Saves().LoadSnapshot("level"));
    Frames(60);
    EXPECT_FALSE(Gameplay().CurrentLevel) << "the menu offers the level; nothing starts by itself";
    EXPECT_EQ(OpenPopupName(), "Popup.ResumeGame");
    EXPECT_EQ(MenuButton(0).ShownStars(), 0) << "the snapshot was taken before the level was won";

    // The resume popup from the previous load is still open here, so this load has to take it
    // away.
    ASSERT_TRUE(Saves().LoadSnapshot("fresh"));
    Frames(60);
    EXPECT_EQ(OpenPopupName(), "") << "nothing left to resume";
}

} // namespace
