// The level's life in the real start-up scene: opening a level from the catalogue, what starting it
// announces and in which order, restarting and unloading, and the results the catalogue keeps.

#include "game/items/ItemIds.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/turn/BootedGame.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::Json;
using Vog::Managers::AnalyticsManager;
using Vog::Managers::EventManager;
using Vog::Sounds::AudioClipName;

// Opens, unloads and restarts levels in a booted game, then checks the state, the saves and the
// announcements that follow. A test goes in through the level catalogue and reads the outcome from
// the gameplay manager, whose level, room and player are replaced when another level starts. Part
// of that work takes a frame, so tests step the game before they look for a destroyed or restarted
// level. Where earlier steps would be counted too, a test clears the record or compares with a
// count taken beforehand. The last two tests use the catalogue alone and open no level.
const std::string FIRST_LEVEL = "ch_0_lvl_0";

// Adds nothing to the booted game; it names the suite and serves as the base of the parameterised
// fixture below.
class LevelStartTest : public BootedGameTest::BootedGame {};

TEST_F(LevelStartTest, OpeningALevelShowsTheGameplayScreenAndStartsItInItsStartRoom) {
    // Start-up may have asked for saves already, so only the difference from here on is checked.
    const int savesBefore = SaveRequests();
    Levels().OpenLevel(FIRST_LEVEL);

    EXPECT_EQ(Screens().back(), "Gameplay");
    EXPECT_EQ(Root().CurrentGameState(), GameStates::Game);
    GameplayManager& gameplay = Gameplay();
    ASSERT_TRUE(gameplay.CurrentLevel);
    ASSERT_TRUE(gameplay.player);
    EXPECT_EQ(gameplay.CurrentLevelInfo().levelID, FIRST_LEVEL);
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    Room* start = gameplay.CurrentLevel->StartingRoom();
    // An assertion rather than an expectation, because the lines below dereference the room.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(gameplay.CurrentRoom.Get(), start);
    // No room was left on the way in, so the previous room is the start room itself and not null.
    EXPECT_EQ(gameplay.PreviousRoom.Get(), start);
    EXPECT_EQ(gameplay.player->GetObject().Position(), start->pointPlayerPosition->Position());
    EXPECT_EQ(start->State(), RoomState::Visiting);
    // The ending room already counts as Visited although the player stands in the start room.
    EXPECT_EQ(gameplay.CurrentLevel->EndingRoom()->State(), RoomState::Visited);
    EXPECT_EQ(gameplay.player->healthComponent->Health(), 3);

    const auto* started = LastEvent("ev_level_start");
    ASSERT_NE(started, nullptr);
    // The parameters are compared as a whole, so an extra or missing one fails too. The level is
    // reported by the spawned object's name, not by the id passed to OpenLevel.
    EXPECT_EQ(started->params,
              (AnalyticsManager::Params{
                  {"level", gameplay.currentSpawnedLevel->Name()}, {"hp", "3"}, {"enemiesLeft", "1"}}));
    EXPECT_EQ(Vog::Managers::SoundManager::Instance()->CurrentAmbient(), AudioClipName::ambientDefault);
    // The PlayerTurn entry saves twice (forgetting any move tried, then the level), and so does the
    // start itself.
    EXPECT_EQ(SaveRequests(), savesBefore + 3);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// The record is compared whole, so order and repeats both matter. The turn state and the enemy
// count each appear twice: first while the level is dealt and the turn entered, then in the redraw
// that begins with OnTreasureCollected. A listener must therefore cope with hearing the same value
// again.
TEST_F(LevelStartTest, StartingDealsTheLevelAnnouncesTheStartRoomThenRedrawsTheWholeScreen) {
    Levels().OpenLevel(FIRST_LEVEL);
    const std::string startRoom = "OnPlayerEnterRoom " + Name(*Gameplay().CurrentLevel->StartingRoom());
    // The tutorial's one monster is counted as it is dealt, before the player is announced.
    EXPECT_EQ(record,
              (std::vector<std::string>{"OnNumberOfEnemiesChanged", startRoom, "guiUnlockAllButtons",
                                        "OnGameplayStateChanged PlayerTurn", "OnTreasureCollected",
                                        "OnPlayerHealthChanged", "OnForcedGameplayUIReset",
                                        "OnNumberOfEnemiesChanged", "OnGameplayStateChanged PlayerTurn"}));
}

// Unloading leaves the turn state at PlayerTurn, so the next start finds it already set and does
// not enter it again. What remains is the redraw's single state announcement and the start's own
// save: one save here, against three for a first opening.
TEST_F(LevelStartTest, TheNextLevelFromThePlayerTurnSkipsTheEntryButStillAnnouncesAndSaves) {
    Levels().OpenLevel(FIRST_LEVEL);
    Gameplay().UnloadCurrentLevel(true);
    Frames(1);
    // Drops what the first level and its unloading announced, so the counts below belong to the
    // second start alone.
    record.clear();
    const int savesBefore = SaveRequests();

    Levels().OpenLevel("ch_0_lvl_1");

    EXPECT_EQ(std::count(record.begin(), record.end(), "guiUnlockAllButtons"), 0);
    EXPECT_EQ(std::count(record.begin(), record.end(), "OnGameplayStateChanged PlayerTurn"), 1);
    EXPECT_EQ(SaveRequests(), savesBefore + 1);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_1");
}

TEST_F(LevelStartTest, AnUnknownLevelChangesNothing) {
    // Held by value, so the comparison below is with the screens as they were before the call.
    const auto screens = Screens();
    Levels().OpenLevel("ch_9_lvl_9");
    EXPECT_EQ(Screens(), screens);
    EXPECT_NE(Root().CurrentGameState(), GameStates::Game);
    EXPECT_FALSE(Gameplay().CurrentLevel);
}

TEST_F(LevelStartTest, UnloadingRecordsTheResultAndRemovesTheLevelAndThePlayer) {
    Levels().OpenLevel(FIRST_LEVEL);
    // These references turn false once their object is destroyed, which is how the test sees the
    // removal without touching a dead object.
    const Platform::Ref<Platform::Object> levelObject = Gameplay().currentSpawnedLevel;
    const Platform::Ref<Player> player = Gameplay().player;
    const int forcedBefore = MainManager::SaveManager()->SaveLocalForceRequests();

    Gameplay().UnloadCurrentLevel(false);
    Frames(1);

    EXPECT_FALSE(levelObject);
    EXPECT_FALSE(player);
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_EQ(Gameplay().CurrentLevelInfo(), LevelInfo());
    // A level left unfinished is still recorded, with 0 stars and no completion.
    EXPECT_EQ(Levels().Saves().TryGetLevelSave(FIRST_LEVEL), (LevelSaveData{FIRST_LEVEL, 0, false}));
    EXPECT_EQ(MainManager::SaveManager()->SaveLocalForceRequests(), forcedBefore + 1);

    // A second unload has no level to record.
    Gameplay().UnloadCurrentLevel(false);
    // The first unload reset the level info, so the list keeps its one entry and gains none with
    // an empty id.
    EXPECT_EQ(Levels().Saves().levelSaves.size(), 1u);
}

// Restarting works in two steps: the old level is dropped from play at once, and the fresh copy is
// there after the next frame. Code that runs between the two must expect CurrentLevel to be empty.
TEST_F(LevelStartTest, RestartingStartsTheSameLevelAfreshOneFrameLater) {
    Levels().OpenLevel(FIRST_LEVEL);
    const Platform::Ref<Platform::Object> firstCopy = Gameplay().currentSpawnedLevel;
    Gameplay().RestartCurrentLevel();
    EXPECT_FALSE(Gameplay().CurrentLevel);

    Frames(1);

    EXPECT_FALSE(firstCopy);
    ASSERT_TRUE(Gameplay().CurrentLevel);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, FIRST_LEVEL);
    EXPECT_EQ(Gameplay().CurrentRoom.Get(), Gameplay().CurrentLevel->StartingRoom());
}

TEST_F(LevelStartTest, RestartingFromAnOpenMapViewStartsWithTheMapClosedAndThePlayZoomBack) {
    Levels().OpenLevel(FIRST_LEVEL);
    Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Taken before the map opens, since the map changes the camera's size to 18 and the restart
    // has to bring this value back.
    const float playSize = camera->orthographicSize;
    ASSERT_TRUE(Gameplay().ToggleMapView());
    ASSERT_EQ(camera->orthographicSize, 18.0f);

    Gameplay().RestartCurrentLevel();
    Frames(1);

    GameplayManager& gameplay = Gameplay();
    ASSERT_TRUE(gameplay.CurrentLevel);
    EXPECT_FALSE(gameplay.IsMapViewOpened());
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(camera->orthographicSize, playSize);
    EXPECT_TRUE(gameplay.player->GetObject().ActiveSelf());
    EXPECT_FALSE(gameplay.CurrentLevel->StartingRoom()->isOverlayActive);
    // Open again from the fresh level's turn: the map works as before.
    EXPECT_TRUE(gameplay.ToggleMapView());
    EXPECT_FALSE(gameplay.ToggleMapView());
    EXPECT_EQ(camera->orthographicSize, playSize);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// GameOver refuses a change to PlayerTurn, so a late turn change cannot revive a lost level.
// Restarting is the way out shown here: it sets the state to Invalid, from which the fresh level
// can enter PlayerTurn.
TEST_F(LevelStartTest, ALostLevelLeftOrRestartedLeavesTheGameOverAndOnlyThen) {
    Levels().OpenLevel(FIRST_LEVEL);
    Gameplay().ChangeState(GameplayState::GameOver);
    Gameplay().ChangeState(GameplayState::PlayerTurn);
    ASSERT_EQ(Gameplay().CurrentState(), GameplayState::GameOver);

    Gameplay().RestartCurrentLevel();
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::Invalid);
    // Cleared between the restart and the frame that starts the level, so the one unlock counted
    // below comes from the new turn's entry.
    record.clear();
    Frames(1);

    // The fresh level's turn is entered in full: the interface unlocks.
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(std::count(record.begin(), record.end(), "guiUnlockAllButtons"), 1);
    EXPECT_TRUE(Gameplay().PlayerMayAct());
}

TEST_F(LevelStartTest, RestartingWithNoLevelInPlayDoesNothing) {
    Gameplay().RestartCurrentLevel();
    // Two frames, one more than a restart needs, so a wrongly scheduled start would have shown
    // itself.
    Frames(2);
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_TRUE(Levels().Saves().levelSaves.empty());
}

// What is still playing in the tutorial when the next level is started over it.
enum class Underway { AWalk, AWalksLastStep, AnAttack, AGameOver, AToolGivenBack };

// GoogleTest finds this by argument lookup and prints the words when a case fails. A new Underway
// value needs a case here and an entry in the list of values below, or it prints nothing or is
// never run.
void PrintTo(Underway underway, std::ostream* out) {
    switch (underway) {
    case Underway::AWalk:
        *out << "a walk";
        break;
    case Underway::AWalksLastStep:
        *out << "a walk's last step";
        break;
    case Underway::AnAttack:
        *out << "an attack";
        break;
    case Underway::AGameOver:
        *out << "a game over";
        break;
    case Underway::AToolGivenBack:
        *out << "a tool given back to the room";
        break;
    }
}

// LevelStartTest is no parameterised fixture, so the parameter interface is mixed in to let TEST_P
// and GetParam work on it.
class StartedOverAPlayedLevel : public LevelStartTest, public ::testing::WithParamInterface<Underway> {
protected:
    // Presses the right-hand door of the current room and steps until another room is current. It
    // gives up silently after 100 frames, so callers must check where they ended up. The room
    // changing does not mean that all that follows on entry is over; the caller adds frames for
    // that.
    void WalkRight() {
        Room& room = *Gameplay().CurrentRoom;
        Door::onPressed(*room.GetDoorPointAtDirection(GridDirection::RIGHT)->GetComponent<Door>());
        for (int frame = 0; frame < 100 && Gameplay().CurrentRoom.Get() == &room; ++frame) {
            Frames(1);
        }
    }
};

// Each case brings the first level to a point where something is still pending, then opens the
// second without unloading the first. The checks after that are the same for every case: a delayed
// step of the old level that still ran would disturb the new state, room, player or health.
TEST_P(StartedOverAPlayedLevel, BeginsAfreshAndNothingOfTheOldLevelReachesIt) {
    Levels().OpenLevel(FIRST_LEVEL);
    Frames(2);
    const Platform::Ref<Platform::Object> oldLevel = Gameplay().currentSpawnedLevel;
    // Usable only until the next level is opened, as the old player goes with its level.
    Player& oldPlayer = *Gameplay().player;
    if (GetParam() == Underway::AWalk || GetParam() == Underway::AWalksLastStep) {
        Room& next = *Gameplay().CurrentLevel->GetRoomOnPosition({1, 0});
        Door::onPressed(
            *Gameplay().CurrentRoom->GetDoorPointAtDirection(GridDirection::RIGHT)->GetComponent<Door>());
        Frames(10);
        // Standing on its mark, the walk ends with the next physics step.
        while (GetParam() == Underway::AWalksLastStep &&
               oldPlayer.GetObject().Position() != next.pointPlayerPosition->Position()) {
            Frames(1);
        }
        // Proves that the walk is still under way; had it ended, the case would test nothing.
        ASSERT_EQ(Gameplay().CurrentState(), GameplayState::PlayerMove);
    } else if (GetParam() == Underway::AToolGivenBack) {
        // No frame is run after the two additions, so the return to the room is still pending when
        // the next level opens.
        PlayerInventoryComponent& inventory = *oldPlayer.Inventory();
        ASSERT_TRUE(inventory.AddItem(Root().gameData.itemDefinitions.FindById(ItemIds::SWORD), 1));
        // The crossbow goes back to the room a frame after the lantern is taken.
        ASSERT_TRUE(inventory.AddItem(Root().gameData.itemDefinitions.FindById(ItemIds::LANTERN), 1));
    } else {
        if (GetParam() == Underway::AGameOver) {
            // Written straight to the field, so that the fight has one point of health to take
            // before the game is over.
            Gameplay().player->healthComponent->health = 1;
        }
        // The tutorial's monster waits two rooms to the right.
        WalkRight();
        Frames(40);
        WalkRight();
        Frames(5);
        // Guards the set-up: if the player could act again, the fight would be over or never have
        // begun.
        ASSERT_FALSE(Gameplay().PlayerMayAct());
    }

    Levels().OpenLevel("ch_0_lvl_1");
    // Far longer than the steps above, so anything left over from the old level has time to come
    // through before the checks.
    Frames(200);

    GameplayManager& gameplay = Gameplay();
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(gameplay.CurrentLevelInfo().levelID, "ch_0_lvl_1");
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_TRUE(gameplay.PlayerMayAct());
    Room* start = gameplay.CurrentLevel->StartingRoom();
    EXPECT_EQ(gameplay.CurrentRoom.Get(), start);
    EXPECT_EQ(gameplay.PreviousRoom.Get(), start);
    EXPECT_EQ(gameplay.player->GetObject().Position(), start->pointPlayerPosition->Position());
    EXPECT_EQ(gameplay.player->healthComponent->Health(), 3);
    EXPECT_EQ(gameplay.CurrentActiveEnemy(), nullptr);
    // A new level's start room never holds an item.
    EXPECT_FALSE(start->IsItemHere());
    // One player in the whole scene means the old one was really removed and not merely replaced
    // in the manager.
    EXPECT_EQ(engine.FindObjectsOfType<Player>(true).size(), 1u);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(LevelStart, StartedOverAPlayedLevel,
                         ::testing::Values(Underway::AWalk, Underway::AWalksLastStep, Underway::AnAttack,
                                           Underway::AGameOver, Underway::AToolGivenBack));

// Stars and completion are merged separately. The stars go 2, 1, 0 and the best, 2, stays;
// completion goes false, true, false and stays true. A worse or unfinished replay thus takes
// nothing away.
TEST_F(LevelStartTest, ResultsKeepTheBestStarsAndRememberACompletion) {
    // -1 stands for no result yet, which differs from a recorded result of 0 stars.
    EXPECT_EQ(Levels().GetAchievedStars(FIRST_LEVEL), -1);
    Levels().UpdateLevelProgress(2, FIRST_LEVEL, false);
    Levels().UpdateLevelProgress(1, FIRST_LEVEL, true);
    Levels().UpdateLevelProgress(0, FIRST_LEVEL, false);
    EXPECT_EQ(Levels().Saves().TryGetLevelSave(FIRST_LEVEL), (LevelSaveData{FIRST_LEVEL, 2, true}));
    EXPECT_EQ(Levels().GetAchievedStars(FIRST_LEVEL), 2);
}

TEST_F(LevelStartTest, TheNextLevelCrossesIntoTheNextChapterAndEndsAfterTheLast) {
    // Two chapters of two levels and one. The ids asked for below come from the positions, counted
    // from 0, and not from the level names, so "c" is ch_1_lvl_0.
    Root().gameData.levelData = LevelsInformation::Read(Json::parse(R"({"chapters": [
        {"levels": [{"level": "a"}, {"level": "b"}]},
        {"levels": [{"level": "c"}]}]})"),
                                                        "test");
    const auto next = [](const char* id) {
        const auto level = Levels().TryGetNextLevel(id);
        return level ? level->levelID : std::string("none");
    };
    EXPECT_EQ(next("ch_0_lvl_0"), "ch_0_lvl_1");
    // Level 1 is the last of chapter 0, so the search goes on at level 0 of chapter 1.
    EXPECT_EQ(next("ch_0_lvl_1"), "ch_1_lvl_0");
    EXPECT_EQ(next("ch_1_lvl_0"), "none");
    // A chapter that does not exist gives no next level, just as the end of the last one does.
    EXPECT_EQ(next("ch_7_lvl_0"), "none");
}

} // namespace
