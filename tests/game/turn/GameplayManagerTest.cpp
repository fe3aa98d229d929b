/*
 * Checks the turn logic on the fixture's 3x3 level: which state changes are accepted, what they
 * announce, and how doors, monsters next door, stars and the lock on the controls depend on the
 * state. Many tests call Reach to get to a starting state with empty records, then act and compare
 * the manager's state with the announced states and GUI events the fixture has recorded since. The
 * tables pair a starting situation with its full expected result, so a change to the turn rules
 * usually means changing a row. Most checks follow the action without an engine step, because the
 * manager reacts within the call.
 */
#include "game/turn/GameplayManager.h"

#include "framework/input/WorldPressReceiver.h"
#include "game/turn/GameplayFixture.h"
#include "platform/services/EnumNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Failures name the states instead of dumping their bytes.
void PrintTo(GameplayState state, std::ostream* out) {
    *out << Platform::EnumNames<GameplayState>::ToString(state);
}

namespace GameplayTest {
namespace {

using States = std::vector<GameplayState>;
using GuiEvents = std::vector<std::string>;

// The fixture records GUI events as strings, so the names are converted once here to be compared
// with its lists.
const std::string LOCK{GameplayManager::LOCK_BUTTONS_EVENT};
const std::string UNLOCK{GameplayManager::UNLOCK_BUTTONS_EVENT};

std::string NameOf(GameplayState state) {
    return std::string(Platform::EnumNames<GameplayState>::ToString(state));
}

class GameplayManagerTest : public GameplayFixture {
protected:
    // ComputerTurn is left at once while no monster is after the player, so it is never a starting point.
    void Reach(GameplayState state) {
        // The centre room has a neighbour on the right, so a move started by Reach has a room to
        // go to.
        gameplay.NextMoveDirection = GridDirection::RIGHT;
        switch (state) {
        // A freshly built fixture is already in this state; the assertion below confirms it.
        case GameplayState::Invalid:
            break;
        case GameplayState::PlayerMove:
        case GameplayState::MapView:
            // Both states are refused straight from Invalid, as the table below shows, so the way
            // to them leads through the player's turn.
            gameplay.ChangeState(GameplayState::PlayerTurn);
            gameplay.ChangeState(state);
            break;
        default:
            gameplay.ChangeState(state);
        }
        // A failed ASSERT leaves this helper but not the test that called it, which then runs on
        // from the wrong state with its records uncleared.
        ASSERT_EQ(gameplay.CurrentState(), state);
        // The changes made on the way here were announced too, and would otherwise be counted as
        // results of the test's own action.
        ClearRecords();
    }
};

// One requested change and everything it should cause. The state afterwards need not be the
// requested one: a request can be refused, or the turn can be passed on, as when PlayerTurn ->
// ComputerTurn ends in PlayerTurn after announcing both.
struct StateCase {
    GameplayState from;
    GameplayState requested;
    GameplayState after;
    States announced;
    GuiEvents gui;
};

void PrintTo(const StateCase& row, std::ostream* out) {
    *out << NameOf(row.from) << " -> " << NameOf(row.requested);
}

class ChangeStateTable : public GameplayManagerTest, public ::testing::WithParamInterface<StateCase> {};

using enum GameplayState;

// The lists are compared whole and in order, so an extra or repeated announcement fails a row too.
// Empty lists do not by themselves mean a refusal: PlayerTurn -> Invalid changes the state in
// silence. Opening the map is announced but sends no GUI event.
const StateCase STATE_CASES[] = {
    {Invalid, Invalid, Invalid, {}, {}},
    {Invalid, PlayerTurn, PlayerTurn, {PlayerTurn}, {UNLOCK}},
    {Invalid, PlayerMove, Invalid, {}, {}},
    // With no monster after the player the computer hands the turn straight back.
    {Invalid, ComputerTurn, PlayerTurn, {ComputerTurn, PlayerTurn}, {LOCK, UNLOCK}},
    {Invalid, MapView, Invalid, {}, {}},
    {Invalid, GameOver, GameOver, {GameOver}, {LOCK}},
    {PlayerTurn, Invalid, Invalid, {}, {}},
    {PlayerTurn, PlayerTurn, PlayerTurn, {}, {}},
    {PlayerTurn, PlayerMove, PlayerMove, {PlayerMove}, {LOCK}},
    {PlayerTurn, ComputerTurn, PlayerTurn, {ComputerTurn, PlayerTurn}, {LOCK, UNLOCK}},
    {PlayerTurn, MapView, MapView, {MapView}, {}},
    {PlayerTurn, GameOver, GameOver, {GameOver}, {LOCK}},
    {PlayerMove, PlayerTurn, PlayerTurn, {PlayerTurn}, {UNLOCK}},
    {PlayerMove, PlayerMove, PlayerMove, {}, {}},
    {PlayerMove, ComputerTurn, PlayerTurn, {ComputerTurn, PlayerTurn}, {LOCK, UNLOCK}},
    {PlayerMove, MapView, PlayerMove, {}, {}},
    {PlayerMove, GameOver, GameOver, {GameOver}, {LOCK}},
    {MapView, PlayerTurn, PlayerTurn, {PlayerTurn}, {UNLOCK}},
    {MapView, PlayerMove, MapView, {}, {}},
    {MapView, MapView, MapView, {}, {}},
    {MapView, GameOver, GameOver, {GameOver}, {LOCK}},
    // Only a new level leaves the game over: a walk or a chase ending late changes nothing.
    {GameOver, PlayerTurn, GameOver, {}, {}},
    {GameOver, ComputerTurn, GameOver, {}, {}},
    {GameOver, PlayerMove, GameOver, {}, {}},
    {GameOver, MapView, GameOver, {}, {}},
    {GameOver, GameOver, GameOver, {}, {}},
    {GameOver, Invalid, Invalid, {}, {}},
};

TEST_P(ChangeStateTable, AcceptsRefusesAndAnnouncesAsTheTurnRulesSay) {
    const StateCase& row = GetParam();
    Reach(row.from);
    // Reach logs changes of its own, which could otherwise satisfy the checks below.
    log.Clear();
    gameplay.ChangeState(row.requested);
    EXPECT_EQ(gameplay.CurrentState(), row.after);
    EXPECT_EQ(announced, row.announced);
    EXPECT_EQ(guiEvents, row.gui);
    // The request is logged whether or not it is accepted.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Change gameplay state from " + NameOf(row.from) +
                                                           " to " + NameOf(row.requested)));
    // A change that leaves the state as it was, announcing nothing, was refused, and the log says so.
    const bool refused = row.after == row.from && row.announced.empty();
    // Compared both ways, so an accepted change that logs a refusal fails as well. The
    // announcements decide the case of PlayerTurn -> ComputerTurn: it ends where it began, but its
    // two announcements show that it was accepted.
    EXPECT_EQ(log.Contains(Platform::LogLevel::Info, "Change gameplay state to " + NameOf(row.requested) +
                                                         " refused: it stays " + NameOf(row.from)),
              refused);
}

INSTANTIATE_TEST_SUITE_P(GameplayManager, ChangeStateTable, ::testing::ValuesIn(STATE_CASES));

// What is still to happen to the player when the turn comes back, and the GUI events expected on
// entering it.
struct PendingCase {
    const char* name;
    bool willDie;
    bool willTakeDamage;
    GuiEvents gui;
};

void PrintTo(const PendingCase& row, std::ostream* out) {
    *out << row.name;
}

class PlayerTurnEntry : public GameplayManagerTest, public ::testing::WithParamInterface<PendingCase> {};

const PendingCase PENDING_CASES[] = {
    {"nothing pending unlocks", false, false, {UNLOCK}},
    {"attack pending stays locked", false, true, {}},
    {"death pending stays locked", true, false, {}},
    {"both pending stay locked", true, true, {}},
};

TEST_P(PlayerTurnEntry, UnlocksOnlyWithNothingPendingAndClearsOnlyTheAttack) {
    const PendingCase& row = GetParam();
    // The flags go in before the change, since entering the turn is what reads them. Reach is not
    // used, because that entry is itself under test.
    gameplay.playerWillDie = row.willDie;
    gameplay.playerWillTakeDamage = row.willTakeDamage;
    gameplay.ChangeState(PlayerTurn);
    EXPECT_EQ(gameplay.CurrentState(), PlayerTurn);
    EXPECT_EQ(announced, States{PlayerTurn});
    EXPECT_EQ(guiEvents, row.gui);
    // Entering the turn uses up the pending attack, even beside a pending death. The death flag
    // must stay as it was set: with both set, the result is no damage pending and death still
    // pending.
    EXPECT_FALSE(gameplay.PlayerWillTakeDamage());
    EXPECT_EQ(gameplay.PlayerWillDie(), row.willDie);
}

INSTANTIATE_TEST_SUITE_P(GameplayManager, PlayerTurnEntry, ::testing::ValuesIn(PENDING_CASES));

TEST_F(GameplayManagerTest, ChangeRoomKeepsTheRoomLeftAsPrevious) {
    Room& right = RoomAt(level, {1, 0});
    gameplay.ChangeRoom(right);
    EXPECT_EQ(gameplay.CurrentRoom.Get(), &right);
    // The fixture has already entered the centre room, so that is the room being left.
    EXPECT_EQ(gameplay.PreviousRoom.Get(), &start);
}

TEST_F(GameplayManagerTest, ADoorOfTheCurrentRoomStartsTheMoveThroughIt) {
    Reach(PlayerTurn);
    Press(start, GridDirection::UP);
    EXPECT_EQ(gameplay.CurrentState(), PlayerMove);
    EXPECT_EQ(gameplay.NextMoveDirection, GridDirection::UP);
    EXPECT_EQ(announced, States{PlayerMove});
    EXPECT_EQ(guiEvents, GuiEvents{LOCK});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Player moves from (0, 0) towards (0, 1)"));
}

TEST_F(GameplayManagerTest, ADoorOfAnotherRoomIsIgnored) {
    Reach(PlayerTurn);
    // Reach has left RIGHT here and the press below is UP, so a direction taken from the ignored
    // door would show.
    const Vector2 before = gameplay.NextMoveDirection;
    Press(RoomAt(level, {1, 0}), GridDirection::UP);
    EXPECT_EQ(gameplay.CurrentState(), PlayerTurn);
    EXPECT_EQ(gameplay.NextMoveDirection, before);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(guiEvents.empty());
}

TEST_F(GameplayManagerTest, ASecondDoorPressDuringTheWalkChangesNothing) {
    Reach(PlayerTurn);
    Press(start, GridDirection::LEFT);
    // Taken after the first press with no frame in between, so any difference later comes from the
    // second press.
    const Vector3 walking = player.GetObject().Position();
    Press(start, GridDirection::UP);
    EXPECT_EQ(gameplay.CurrentState(), PlayerMove);
    EXPECT_EQ(gameplay.NextMoveDirection, GridDirection::LEFT);
    EXPECT_EQ(announced, States{PlayerMove});
    EXPECT_EQ(guiEvents, GuiEvents{LOCK});
    EXPECT_EQ(player.GetObject().Position(), walking);
    // The walk goes on through the first door: to the left room, not the upper one.
    engine.Run(30);
    EXPECT_EQ(gameplay.CurrentRoom.Get(), &RoomAt(level, {-1, 0}));
}

TEST_F(GameplayManagerTest, DoorPressesReachTheManagerOnlyWhileItIsEnabled) {
    // The callback is static and shared by the doors, so the manager has to let go of it when
    // disabled and take it again when enabled.
    gameplay.Enable(false);
    EXPECT_FALSE(Door::onPressed);
    gameplay.Enable(true);
    EXPECT_TRUE(Door::onPressed);
}

// The death is settled in advance when two things meet: a monster in the room ahead and a single
// hit point left.
struct LastHitPointCase {
    const char* name;
    bool monsterInTarget;
    int health;
    bool willDie;
};

void PrintTo(const LastHitPointCase& row, std::ostream* out) {
    *out << row.name;
}

class MoveIntoMonster : public GameplayManagerTest, public ::testing::WithParamInterface<LastHitPointCase> {};

const LastHitPointCase LAST_HIT_POINT_CASES[] = {
    {"monster and last hit point", true, 1, true},
    {"monster and two hit points", true, 2, false},
    {"empty room and last hit point", false, 1, false},
};

TEST_P(MoveIntoMonster, WithTheLastHitPointDecidesTheDeathBeforeTheWalk) {
    const LastHitPointCase& row = GetParam();
    Room& right = RoomAt(level, {1, 0});
    if (row.monsterInTarget) {
        PutMonster(right);
    }
    // Set before the press, which is when the decision falls: with a monster ahead, 1 gives a
    // death to come and 2 does not.
    player.healthComponent->health = row.health;
    Reach(PlayerTurn);
    Press(start, GridDirection::RIGHT);
    // No engine step has run since the press, so this proves the decision is made as the walk
    // starts and not on arrival.
    EXPECT_EQ(gameplay.PlayerWillDie(), row.willDie);
    EXPECT_EQ(gameplay.CurrentState(), PlayerMove);
}

INSTANTIATE_TEST_SUITE_P(GameplayManager, MoveIntoMonster, ::testing::ValuesIn(LAST_HIT_POINT_CASES));

struct SenseCase {
    const char* name;
    std::vector<Vector2> monsters;
    // Index into `monsters` of the one after the player, or -1.
    int pursuer;
    bool senses;
};

void PrintTo(const SenseCase& row, std::ostream* out) {
    *out << row.name;
}

class SixthSense : public GameplayManagerTest, public ::testing::WithParamInterface<SenseCase> {};

// The player is in the centre, so (1, 0) and (0, 1) are next door and (1, 1) is not. With no
// pursuer one monster next door is enough. In the rows with a pursuer it takes two: (1, 0) and (0,
// 1) sound, while (1, 1) and (0, 1) stay silent, having one neighbour between them.
const SenseCase SENSE_CASES[] = {
    {"nobody next door", {}, -1, false},
    {"one monster next door", {{1, 0}}, -1, true},
    {"the pursuer alone next door", {{1, 0}}, 0, false},
    {"the pursuer and another next door", {{1, 0}, {0, 1}}, 0, true},
    {"a pursuer elsewhere and one next door", {{1, 1}, {0, 1}}, 0, false},
    {"only a diagonal monster", {{1, 1}}, -1, false},
    {"a monster in the room itself", {{0, 0}}, -1, false},
};

TEST_P(SixthSense, PlaysOnEntryUnlessTheOnlyMonsterNextDoorIsThePursuer) {
    const SenseCase& row = GetParam();
    // Kept in the order of the row's positions, so that the pursuer index fits both lists.
    std::vector<Enemy*> placed;
    for (const Vector2 position : row.monsters) {
        placed.push_back(&PutMonster(RoomAt(level, position)));
    }
    // For -1 no pursuer is set; cast to an unsigned index it would point far outside the list.
    if (row.pursuer >= 0) {
        gameplay.SetCurrentActiveEnemy(placed[static_cast<std::size_t>(row.pursuer)]);
    }
    // Raised directly, so the reaction to entering is tested without a walk or a change of state.
    events.OnPlayerEnterRoom.Raise(start);
    const auto& played = sound.PlayedClips();
    // Counting the clips also catches the sound being played twice for one entry.
    EXPECT_EQ(std::count(played.begin(), played.end(), Vog::Sounds::AudioClipName::SixthSenseActivation),
              row.senses ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(GameplayManager, SixthSense, ::testing::ValuesIn(SENSE_CASES));

class StarInState : public GameplayManagerTest, public ::testing::WithParamInterface<GameplayState> {};

TEST_P(StarInState, CountsOnlyOnThePlayersTurn) {
    Reach(GetParam());
    gameplay.AddStar();
    // The star and its analytics event go together: both on the player's turn, neither in the
    // other states listed.
    const bool playersTurn = GetParam() == PlayerTurn;
    EXPECT_EQ(gameplay.NumberOfStars(), playersTurn ? 1 : 0);
    const auto& logged = analytics.LoggedEvents();
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const auto& event) { return event.name == "ev_treasure_collected"; }),
              playersTurn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(GameplayManager, StarInState,
                         ::testing::Values(Invalid, PlayerTurn, PlayerMove, MapView, GameOver));

// What a sequence's share of the lock refuses, and that the last share to go gives the player back.
TEST_F(GameplayManagerTest, WhileASequencePlaysThePlayerMayNotActAndAfterItMay) {
    Reach(PlayerTurn);
    // Each call takes a share of one lock, and the share lasts as long as the returned handle. The
    // handles need names, since a discarded one would give its share back at once.
    auto attack = GameplayManager::HoldControls();
    auto hurt = GameplayManager::HoldControls();
    EXPECT_TRUE(gameplay.ControlsLocked());
    Press(start, GridDirection::UP);
    EXPECT_FALSE(gameplay.ToggleMapView());
    EXPECT_EQ(gameplay.CurrentState(), PlayerTurn);

    attack.reset();
    // One of the two shares is still out, so the first sequence to end must not free the player.
    EXPECT_TRUE(gameplay.ControlsLocked());
    hurt.reset();
    EXPECT_FALSE(gameplay.ControlsLocked());
    // Refused, not kept: nothing walks once the lock has gone.
    EXPECT_EQ(gameplay.CurrentState(), PlayerTurn);
    // The same press now starts the move, so it was the lock that refused it before and not the
    // door.
    Press(start, GridDirection::UP);
    EXPECT_EQ(gameplay.CurrentState(), PlayerMove);
}

TEST_F(GameplayManagerTest, TheDoorIconsOfThePlayersRoomShowExactlyWhileThePlayerMayAct) {
    // A single missing or inactive icon makes this false, and so does an empty list, so a room
    // without icons cannot pass as showing them.
    const auto shown = [this] {
        for (const auto& icon : start.doorIcons) {
            if (!icon || !icon->ActiveSelf()) {
                return false;
            }
        }
        return !start.doorIcons.empty();
    };
    Reach(PlayerTurn);
    EXPECT_TRUE(shown());
    // Taking the lock hides the icons within the call, with no engine step needed.
    auto playing = GameplayManager::HoldControls();
    EXPECT_FALSE(shown());
    // A sequence's end asks for them, but another one still plays.
    GameplayManager::ShowCurrentRoomDoorIcons(true);
    EXPECT_FALSE(shown());
    playing.reset();
    EXPECT_TRUE(shown());
    // With no monster after the player this comes straight back to the player's turn, and the game
    // over then follows from there.
    gameplay.ChangeState(ComputerTurn);
    gameplay.ChangeState(GameOver);
    // No share of the lock is held any more, so here it is the state alone that keeps the icons
    // hidden.
    GameplayManager::ShowCurrentRoomDoorIcons(true);
    EXPECT_FALSE(shown());
}

TEST_F(GameplayManagerTest, EveryRoutingOfWorldPressesAsksTheLock) {
    // The manager puts this check in place while it is enabled. Without one there is nothing to
    // call, so the test stops here.
    ASSERT_TRUE(Vog::Input::WorldPressReceiver::pressesRefused);
    Reach(PlayerTurn);
    // A press on the frame the player is freed still belongs to what played before.
    EXPECT_TRUE(Vog::Input::WorldPressReceiver::pressesRefused());
    // A step moves on to the next frame, which is when presses are let through again.
    engine.Step();
    EXPECT_FALSE(Vog::Input::WorldPressReceiver::pressesRefused());
    {
        // This share ends with the block and not by a reset, and its release starts the same wait
        // for the next frame.
        const auto playing = GameplayManager::HoldControls();
        EXPECT_TRUE(Vog::Input::WorldPressReceiver::pressesRefused());
    }
    EXPECT_TRUE(Vog::Input::WorldPressReceiver::pressesRefused());
    engine.Step();
    EXPECT_FALSE(Vog::Input::WorldPressReceiver::pressesRefused());
    gameplay.Enable(false);
    // Without the call brackets this asks whether a check is installed at all: disabling the
    // manager removes it, rather than leaving one that lets presses through.
    EXPECT_FALSE(Vog::Input::WorldPressReceiver::pressesRefused);
}

} // namespace
} // namespace GameplayTest
