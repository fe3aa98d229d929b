// Resuming the level in progress in the real start-up scene: each situation a player can leave the
// game in comes back as it was, and whatever a damaged or edited snapshot holds never breaks the game.

#include "framework/saves/SaveSystem.h"
#include "game/characters/Enemy.h"
#include "game/characters/HealthComponent.h"
#include "game/items/BaseItem.h"
#include "game/items/IStackable.h"
#include "game/items/ItemComponent.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/saves/MainSave.h"
#include "game/turn/BootedGame.h"

#include <gtest/gtest.h>

namespace {

using Platform::Json;
using Platform::Vector2;
using Vog::Sounds::AudioClipName;

const std::string TUTORIAL = "ch_0_lvl_0";
// Directions are steps on the room grid: UP from room (0, 0) leads to (0, 1).
const Vector2 UP{0, 1};
const Vector2 RIGHT{1, 0};
const Vector2 LEFT{-1, 0};

// Each test begins with the tutorial level open and the player in room (0, 0). The usual course is
// to bring the level into some situation, note it with LevelState, send the snapshot through
// ResumeFrom and compare the two states.
class ResumeTest : public BootedGameTest::BootedGame {
protected:
    ResumeTest() { Levels().OpenLevel(TUTORIAL); }

    // A reference to the live save, not a copy: what a test writes here is what the game resumes
    // from, and what the game saves shows up here at once.
    static ContinueSave& Snapshot() { return MainSave::Current()->continueSave; }

    // The direction is set before the state change that starts the move. The default of 150 frames
    // is enough for a plain move to end in the player's turn; moves that involve a monster are
    // given 250.
    void Walk(Vector2 direction, int frames = 150) {
        Gameplay().NextMoveDirection = direction;
        Gameplay().ChangeState(GameplayState::PlayerMove);
        Frames(frames);
    }

    // What a new run finds: the level gone and the snapshot as the file held it.
    void ResumeFrom(const Json& snapshot) {
        // Unloading empties the live snapshot, so it has to come before FromJson. For the same
        // reason the caller hands over a Json taken beforehand, not the live object.
        Gameplay().UnloadCurrentLevel(false);
        Frames(2);
        Snapshot().FromJson(snapshot);
        Levels().ResumeLevel();
        Frames(2);
    }

    // What a player sees of the level.
    static Json LevelState() {
        // Needs a level in play with a current and a previous room, since both are dereferenced
        // unchecked. The result is plain data that holds no pointers into the level, so it can be
        // compared after that level has been unloaded and built anew.
        const GameplayManager& gameplay = Gameplay();
        Json rooms = Json::array();
        for (const auto& room : gameplay.CurrentLevel->rooms) {
            // A room without a monster gives an empty name, so the entries of a row keep their
            // places.
            const std::string_view monster =
                room->IsEnemyHere()
                    ? Platform::EnumNames<Enemy::EnemyState>::ToString(room->enemy->CurrentState())
                    : std::string_view();
            rooms.push_back(Json::array(
                {room->roomPosition.x, room->roomPosition.y,
                 Platform::EnumNames<RoomState>::ToString(room->State()), room->CurrentMarkIndex(), monster,
                 room->IsItemHere() ? room->item->Item()->Id() : "", room->IsTreasureHere(),
                 room->IsClutterItemHere() ? room->ClutterObj()->id : ""}));
        }
        Json inventory = Json::object();
        for (const auto& entry : gameplay.player->Inventory()->Items()) {
            inventory[entry.item->Id()] = entry.count;
        }
        // A chase of -1 means there is no pursuer, which keeps it apart from a pursuer with 0
        // steps left.
        return {{"room", {gameplay.CurrentRoom->roomPosition.x, gameplay.CurrentRoom->roomPosition.y}},
                {"previous", {gameplay.PreviousRoom->roomPosition.x, gameplay.PreviousRoom->roomPosition.y}},
                {"hp", gameplay.PlayerHitPoints()},
                {"stars", gameplay.NumberOfStars()},
                {"enemies", gameplay.NumberOfEnemies()},
                {"chase", gameplay.activeEnemy ? gameplay.activeEnemy->FollowStepsLeft() : -1},
                {"inventory", inventory},
                {"rooms", rooms}};
    }
};

TEST_F(ResumeTest, ItemsMarksStarsAndClutterComeBackAsTheyWere) {
    Walk(UP);
    Gameplay().CurrentLevel->GetRoomOnPosition({2, 0})->MarkRoom(1);
    Gameplay().CurrentLevel->GetRoomOnPosition({2, 1})->MarkRoom(2);
    Gameplay().AddStar();
    Gameplay().player->Inventory()->AddItem("Item.Key", 1);
    Frames(2);
    // The marks, the star and the key were set by hand, so the snapshot is brought up to date
    // before it is read below.
    Gameplay().SaveLevel();
    const Json before = LevelState();
    // Without clutter in the level, the comparison would say nothing about clutter coming back.
    ASSERT_FALSE(Gameplay().CurrentLevel->GetClutters().empty());

    ResumeFrom(Snapshot().ToJson());

    EXPECT_EQ(LevelState(), before);
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, TUTORIAL);
    EXPECT_EQ(Screens().back(), "Gameplay");
    EXPECT_EQ(Root().CurrentGameState(), GameStates::Game);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// SaveLevel is not called here: the resume relies on what the game itself saved while the chase
// began. The two walks lead from (0, 0) over (1, 0) to the monster in (2, 0).
TEST_F(ResumeTest, AChaseComesBackWithItsMovesMadeItsFightAndItsMusic) {
    Walk(RIGHT);
    Walk(RIGHT, 250);
    // The tutorial's page about the monster, read and closed.
    Vog::Managers::GuiManager::Instance()->ClosePopup();
    Frames(15);
    ASSERT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    ASSERT_TRUE(Gameplay().activeEnemy);
    ASSERT_EQ(Gameplay().activeEnemy->CurrentState(), Enemy::EnemyState::ChasingPlayer);
    const Json before = LevelState();
    EXPECT_EQ(before["hp"], 2);

    ResumeFrom(Snapshot().ToJson());

    EXPECT_EQ(LevelState(), before);
    ASSERT_TRUE(Gameplay().activeEnemy);
    Enemy& pursuer = *Gameplay().activeEnemy;
    EXPECT_EQ(pursuer.CurrentState(), Enemy::EnemyState::ChasingPlayer);
    // A monster's object hangs below the room it stands in, so looking up through its parents
    // tells where it is. The pursuer must be in the player's own room.
    EXPECT_EQ(pursuer.GetObject().GetComponentInParent<Room>(), Gameplay().CurrentRoom.Get());
    EXPECT_EQ(Vog::Managers::SoundManager::Instance()->CurrentAmbient(), AudioClipName::Fight);
    // The fight is offered again: the dagger, the player carrying no crossbow.
    EXPECT_TRUE(pursuer.buttonFist->ActiveInHierarchy());

    // And it goes on: the pursuer follows the next escape.
    Walk(UP, 250);
    // The pursuer is fetched afresh and must have changed rooms together with the player. The step
    // count below shows that the restored chase is still being counted down.
    EXPECT_EQ(Gameplay().activeEnemy->GetObject().GetComponentInParent<Room>(), Gameplay().CurrentRoom.Get());
    EXPECT_EQ(Gameplay().activeEnemy->FollowStepsLeft(), 1);
}

TEST_F(ResumeTest, AMoveUnderWayIsReplayedFromTheRoomWhereItStarted) {
    Gameplay().NextMoveDirection = UP;
    Gameplay().ChangeState(GameplayState::PlayerMove);
    // Ten frames stop the game in the middle of the move, which the next check confirms; otherwise
    // the test would resume a finished move.
    Frames(10);
    ASSERT_TRUE(Snapshot().IsPlayerMoving());

    ResumeFrom(Snapshot().ToJson());

    // The resume puts the player back in (0, 0) and starts the move again, and the frames that
    // follow carry it to (0, 1) without new input.
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerMove);
    EXPECT_EQ(Gameplay().CurrentRoom->roomPosition, (Vector2{0, 0}));
    Frames(150);
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(Gameplay().CurrentRoom->roomPosition, (Vector2{0, 1}));
    EXPECT_FALSE(Snapshot().IsPlayerMoving());
}

TEST_F(ResumeTest, ASaveWhileThePursuerWalksNoLongerMarksTheMoveAlreadyMade) {
    Walk(RIGHT);
    Walk(RIGHT, 250);
    Gameplay().NextMoveDirection = UP;
    Gameplay().ChangeState(GameplayState::PlayerMove);
    // The player has arrived and the pursuer is on its way: what a quit saves now.
    for (int frame = 0; frame < 200 && Gameplay().CurrentState() != GameplayState::ComputerTurn; ++frame) {
        // Advancing one frame at a time catches the computer's turn as soon as it begins. The
        // limit of 200 frames makes a turn that never comes fail at the check below instead of
        // looping for ever.
        Frames(1);
    }
    ASSERT_EQ(Gameplay().CurrentState(), GameplayState::ComputerTurn);
    Gameplay().SaveLevel();
    EXPECT_EQ(Snapshot().currentRoomPosition, (Vector2{2, 1}));
    // The saved room is already (2, 1). Were the move still marked as under way, a resume would
    // play UP a second time from there.
    EXPECT_FALSE(Snapshot().IsPlayerMoving());
}

TEST_F(ResumeTest, AReplayIntoNoRoomIsRefused) {
    // The comma operator runs SaveLevel first and then yields the Json, so the snapshot is filled
    // before it is copied.
    Json snapshot = (Gameplay().SaveLevel(), Snapshot().ToJson());
    snapshot["isPlayerMoving"] = true;
    // One step left of the start room (0, 0) is (-1, 0), where the tutorial has no room. The level
    // is still resumed; just the move is dropped, with a warning, and the player gets the turn.
    snapshot["playerMoveDirection"] = {{"x", -1}, {"y", 0}};

    ResumeFrom(snapshot);

    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(Gameplay().CurrentRoom->roomPosition, (Vector2{0, 0}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "the interrupted move leads to no room"));
}

TEST_F(ResumeTest, ADeadPlayerIsNeverResumed) {
    Json snapshot = (Gameplay().SaveLevel(), Snapshot().ToJson());
    snapshot["playerHealth"] = 0;
    // The steps of ResumeFrom are written out here so that save requests can be counted between
    // filling the snapshot and resuming it.
    Gameplay().UnloadCurrentLevel(false);
    Frames(2);
    Snapshot().FromJson(snapshot);
    const int saves = SaveRequests();
    Gameplay().ResumeLevel();
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_TRUE(Snapshot().LevelID().empty());
    EXPECT_EQ(SaveRequests(), saves + 1) << "the dropped snapshot is written away";

    // And one is never kept: a save of a level whose player has no hit points left empties it.
    Levels().OpenLevel(TUTORIAL);
    // Setting the hit points directly leaves the level open, so it is SaveLevel that has to notice
    // the zero.
    Gameplay().player->healthComponent->health = 0;
    Gameplay().SaveLevel();
    EXPECT_TRUE(Snapshot().LevelID().empty());
}

TEST_F(ResumeTest, EditedCountsAreKeptWithinTheInventorysLimitsAndTheHitPoints) {
    Json snapshot = (Gameplay().SaveLevel(), Snapshot().ToJson());
    // The treasure count comes back as stars, which the last check holds to the number of chests
    // in the level.
    snapshot["inventoryItems"] = {{{"id", "Item.Treasure"}, {"count", 1000000}},
                                  {{"id", "Item.Key"}, {"count", 1000000}}};
    snapshot["playerHealth"] = 99;

    ResumeFrom(snapshot);

    const PlayerInventoryComponent& inventory = *Gameplay().player->Inventory();
    // The limit is asked of the item itself, so the test holds whatever the stack size is. The
    // cast gives null when the key is missing or does not stack, and the check below stops the
    // test before it is used.
    const auto* key = dynamic_cast<const IStackable*>(inventory.GetItem("Item.Key"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(inventory.GetStackOfItem("Item.Key"), key->MaxStack());
    EXPECT_EQ(Gameplay().PlayerHitPoints(), Gameplay().player->healthComponent->MaxHealth());
    // The tutorial offers one chest.
    EXPECT_EQ(Gameplay().NumberOfStars(), 1);
}

// Two kinds of bad reference: an unknown level id must leave both the level and the list of
// screens as they were, while a known level with a room position outside it must also empty the
// snapshot.
TEST_F(ResumeTest, SnapshotsNamingNothingResumeNothing) {
    Json snapshot = (Gameplay().SaveLevel(), Snapshot().ToJson());
    Gameplay().UnloadCurrentLevel(false);
    Frames(2);
    const std::vector<std::string> screens = Screens();

    Snapshot().FromJson(Json{{"levelId", "ch_9_lvl_9"}});
    Levels().ResumeLevel();
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_EQ(Screens(), screens);

    // The rest of this snapshot is a genuine save of the tutorial, so the room (40, 40) is its one
    // fault.
    snapshot["currentRoomPosition"] = {{"x", 40}, {"y", 40}};
    ResumeFrom(snapshot);
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_TRUE(Snapshot().LevelID().empty());
}

TEST_F(ResumeTest, TheSnapshotStaysFilledAfterAResumeSoAnEarlyPauseStillKeepsTheLevel) {
    ResumeFrom((Gameplay().SaveLevel(), Snapshot().ToJson()));
    Frames(1);
    EXPECT_EQ(Snapshot().LevelID(), TUTORIAL);
    // Pausing writes the save out. Reading it into a fresh MainSave then checks the stored data
    // and not the object in memory.
    Root().OnApplicationPause(true);
    MainSave onDisk;
    // A false result goes with a successful read here, as the filled level id on the next line
    // shows.
    EXPECT_FALSE(Vog::Saves::SaveSystem::FromStorage("", onDisk));
    EXPECT_EQ(onDisk.continueSave.LevelID(), TUTORIAL);
}

TEST_F(ResumeTest, LeavingOrLosingALevelEmptiesTheSnapshotAndAsksForAWrite) {
    Gameplay().SaveLevel();
    ASSERT_EQ(Snapshot().LevelID(), TUTORIAL);
    int saves = SaveRequests();
    Gameplay().ChangeState(GameplayState::GameOver);
    EXPECT_TRUE(Snapshot().LevelID().empty());
    EXPECT_EQ(SaveRequests(), saves + 1);

    Levels().OpenLevel(TUTORIAL);
    // Counted anew, because opening the level may have asked for saves of its own.
    saves = SaveRequests();
    Gameplay().UnloadCurrentLevel(false);
    EXPECT_TRUE(Snapshot().LevelID().empty());
    EXPECT_EQ(SaveRequests(), saves + 1);
    // The unload merely asks for a write; these frames give it time to reach storage before the
    // save is read back.
    Frames(30);
    MainSave onDisk;
    EXPECT_FALSE(Vog::Saves::SaveSystem::FromStorage("", onDisk));
    EXPECT_TRUE(onDisk.continueSave.LevelID().empty()) << "a crash now offers no finished level";
    EXPECT_EQ(onDisk.levelsSave.TryGetLevelSave(TUTORIAL), (LevelSaveData{TUTORIAL, 0, false}));
}

TEST_F(ResumeTest, UnloadingWithNoLevelInPlayRecordsNothing) {
    // Removes the level opened by the constructor, so the unload with true further down finds
    // nothing in play and must leave the recorded results equal to the copy taken before it.
    Gameplay().UnloadCurrentLevel(false);
    Frames(2);
    const auto results = Levels().Saves().LevelSaves();
    Gameplay().UnloadCurrentLevel(true);
    EXPECT_EQ(Levels().Saves().LevelSaves(), results);
    EXPECT_FALSE(Levels().Saves().IsLevelSaveExists(""));
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
    // A level in progress saved by an earlier run is not touched either.
    Snapshot().levelId = TUTORIAL;
    // Unlike an unload with a level in play, this one must not empty the snapshot, or a level
    // waiting to be resumed would be lost.
    Gameplay().UnloadCurrentLevel(false);
    EXPECT_EQ(Snapshot().LevelID(), TUTORIAL);
}

} // namespace
