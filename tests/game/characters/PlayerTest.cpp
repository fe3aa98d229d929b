/*
 * Checks how the player walks and teleports between rooms, refuses a missing room, takes hits and
 * dies, together with the turn state, the buttons and the door icons. Press starts a walk and puts
 * the game in PlayerMove; stepping frames moves the player along the waypoints until arrival
 * raises OnPlayerEnterRoom and the turn passes to the computer and back. The fixture enters the
 * player's turn and clears its records before a test begins, so the recorded states and button
 * events belong to the test. The hurt tests go through the health component and follow the
 * animation to its end.
 */
#include "game/characters/Player.h"

#include "game/turn/GameplayFixture.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace GameplayTest {
namespace {

using Vog::Sounds::AudioClipName;

const std::string LOCK{GameplayManager::LOCK_BUTTONS_EVENT};
const std::string UNLOCK{GameplayManager::UNLOCK_BUTTONS_EVENT};

// Frames as long as one physics step, so every frame advances the walk exactly once.
constexpr double ONE_PHYSICS_STEP = 0.02;
// Far more frames than a walk of one room takes, so a stuck walk fails instead of hanging.
constexpr int WALK_FRAME_LIMIT = 200;

// Needs at least one icon and fails on a null or inactive one. This is not the opposite of
// IconsHidden: a room with one icon on and one off fails both.
bool IconsShown(const Room& room) {
    for (const auto& icon : room.doorIcons) {
        if (!icon || !icon->ActiveSelf()) {
            return false;
        }
    }
    return !room.doorIcons.empty();
}

bool IconsHidden(const Room& room) {
    for (const auto& icon : room.doorIcons) {
        if (icon && icon->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

class PlayerTest : public GameplayFixture {
protected:
    PlayerTest() : GameplayFixture(ONE_PHYSICS_STEP) {
        events.OnPlayerEnterRoom.Add([this](Room& room) { entered.push_back(&room); });
        gameplay.ChangeState(GameplayState::PlayerTurn);
        ClearRecords();
    }

    Vector3 PlayerPosition() const { return player.GetObject().Position(); }

    // Frames until the walk has handed the turn on; the count of frames it took.
    int FinishWalk() {
        int frames = 0;
        // The state must already be PlayerMove, or the count is 0. A stuck walk leaves the loop
        // after 200 frames with the state unchanged, so the caller has to check the state.
        while (gameplay.CurrentState() == GameplayState::PlayerMove && frames < WALK_FRAME_LIMIT) {
            engine.Step();
            ++frames;
        }
        return frames;
    }

    std::vector<Room*> entered;
};

TEST_F(PlayerTest, WaypointsLeadThroughBothDoorsToTheStandingPointAndMarkTheRoomsAtTheSecond) {
    Room& right = RoomAt(level, {1, 0});
    const Character::Waypoints waypoints = player.GetWaypoints(start, right, GridDirection::RIGHT);
    ASSERT_EQ(waypoints.size(), 3u);
    EXPECT_EQ(waypoints[0].Target.Get(), start.GetDoorPointAtDirection(GridDirection::RIGHT));
    EXPECT_EQ(waypoints[1].Target.Get(), right.GetDoorPointAtDirection(GridDirection::LEFT));
    EXPECT_EQ(waypoints[2].Target.Get(), right.pointPlayerPosition.Get());
    // One array serves both flags, because leaving the old room and entering the new one are
    // marked at the same waypoint.
    const bool visited[] = {false, true, false};
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        EXPECT_EQ(waypoints[i].ShouldSetVisited, visited[i]) << "waypoint " << i;
        EXPECT_EQ(waypoints[i].ShouldSetVisiting, visited[i]) << "waypoint " << i;
    }
}

TEST_F(PlayerTest, WalkMarksTheRoomsWhenPassingTheFirstDoorAndEndsOnTheStandingPoint) {
    Room& right = RoomAt(level, {1, 0});
    const Vector3 firstDoor = start.GetDoorPointAtDirection(GridDirection::RIGHT)->Position();
    // The player walks 10 world units a second.
    const float step = 10.0f * Platform::Time::FixedDeltaTime();
    Vector3 previous = PlayerPosition();
    const Vector3 secondDoor = right.GetDoorPointAtDirection(GridDirection::LEFT)->Position();
    const float path = Vector3::Distance(previous, firstDoor) + Vector3::Distance(firstDoor, secondDoor) +
                       Vector3::Distance(secondDoor, right.pointPlayerPosition->Position());

    Press(start, GridDirection::RIGHT);
    EXPECT_TRUE(IconsHidden(start));
    // The rooms change when the walk sets off from the first door, one step after standing on it.
    bool stoodOnFirstDoor = false;
    int frames = 0;
    while (gameplay.CurrentState() == GameplayState::PlayerMove && frames < WALK_FRAME_LIMIT) {
        SCOPED_TRACE("frame " + std::to_string(frames));
        // With physics steps of 0.02 s the limit is 0.2 units a frame; the small margin allows for
        // float rounding.
        EXPECT_LE(Vector3::Distance(previous, PlayerPosition()), step + 1e-4f);
        // The flag is updated after these checks, so it tells of the previous frame. In the frame
        // that finds the player on the door the rooms are still Visiting and NotVisited; the next
        // one expects Visited and Visiting.
        EXPECT_EQ(start.State(), stoodOnFirstDoor ? RoomState::Visited : RoomState::Visiting);
        EXPECT_EQ(right.State(), stoodOnFirstDoor ? RoomState::Visiting : RoomState::NotVisited);
        EXPECT_TRUE(IconsHidden(right));
        EXPECT_TRUE(entered.empty());
        // A waypoint counts as reached within 0.0001 of it.
        stoodOnFirstDoor = stoodOnFirstDoor || Vector3::Distance(PlayerPosition(), firstDoor) <= 0.0001f;
        previous = PlayerPosition();
        engine.Step();
        ++frames;
    }
    EXPECT_TRUE(stoodOnFirstDoor);
    // No step is longer than speed allows, so the walk takes at least this many.
    EXPECT_GE(frames, static_cast<int>(path / step));
    EXPECT_EQ(PlayerPosition(), right.pointPlayerPosition->Position());
    EXPECT_EQ(entered, std::vector<Room*>{&right});
    EXPECT_EQ(gameplay.CurrentRoom.Get(), &right);
    EXPECT_EQ(gameplay.PreviousRoom.Get(), &start);
    EXPECT_EQ(announced, (std::vector<GameplayState>{GameplayState::PlayerMove, GameplayState::ComputerTurn,
                                                     GameplayState::PlayerTurn}));
    EXPECT_EQ(guiEvents, (std::vector<std::string>{LOCK, LOCK, UNLOCK}));
    EXPECT_TRUE(IconsHidden(start));
    EXPECT_TRUE(IconsShown(right));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Move ending"));

    // Nothing more happens once the turn is back.
    engine.Run(10);
    EXPECT_EQ(entered.size(), 1u);
}

struct ArrivalCase {
    const char* name;
    bool monsterThere;
    std::vector<std::string> gui;
};

void PrintTo(const ArrivalCase& row, std::ostream* out) {
    *out << row.name;
}

class Arrival : public PlayerTest, public ::testing::WithParamInterface<ArrivalCase> {};

const ArrivalCase ARRIVAL_CASES[] = {
    {"empty room unlocks", false, {LOCK, LOCK, UNLOCK}},
    // The monster's attack unlocks the buttons once it has played.
    {"monster's room stays locked", true, {LOCK, LOCK}},
};

TEST_P(Arrival, HandsTheTurnToTheComputerAndBack) {
    const ArrivalCase& row = GetParam();
    Room& up = RoomAt(level, {0, 1});
    if (row.monsterThere) {
        PutMonster(up);
    }
    bool attackPendingOnEntry = false;
    events.OnPlayerEnterRoom.Add(
        [this, &attackPendingOnEntry](Room&) { attackPendingOnEntry = gameplay.PlayerWillTakeDamage(); });
    Press(start, GridDirection::UP);
    FinishWalk();
    // Shows that the room event was raised; without it the false below would prove nothing.
    EXPECT_EQ(entered, std::vector<Room*>{&up});
    EXPECT_FALSE(attackPendingOnEntry);
    // FinishWalk stops after the first frame that leaves PlayerMove, so finding PlayerTurn here
    // means the computer's turn came and went within that same frame. In the monster's row the
    // attack has not finished playing, which is why the unlock is not there yet.
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(guiEvents, row.gui);
    // Entering the player's turn has taken the pending attack over.
    EXPECT_FALSE(gameplay.PlayerWillTakeDamage());
    EXPECT_FALSE(gameplay.PlayerWillDie());
}

// The row names contain spaces, which GoogleTest rejects in test names, so a name generator here
// would need other names. The tests are numbered instead, and PrintTo supplies the row's name.
INSTANTIATE_TEST_SUITE_P(Player, Arrival, ::testing::ValuesIn(ARRIVAL_CASES));

struct MissingRoomCase {
    const char* name;
    Vector2 from;
    Vector2 direction;
};

void PrintTo(const MissingRoomCase& row, std::ostream* out) {
    *out << row.name;
}

class MoveTowardsNoRoom : public PlayerTest, public ::testing::WithParamInterface<MissingRoomCase> {};

// The rooms asked for would lie at (2, 0), (1, 2) and (0, -2), beyond the level's edges.
const MissingRoomCase MISSING_ROOM_CASES[] = {
    {"right of the right edge", {1, 0}, GridDirection::RIGHT},
    {"above the top corner", {1, 1}, GridDirection::UP},
    {"below the bottom edge", {0, -1}, GridDirection::DOWN},
};

TEST_P(MoveTowardsNoRoom, LogsAnErrorAndStaysPut) {
    const MissingRoomCase& row = GetParam();
    Room& from = RoomAt(level, row.from);
    from.SetVisiting(true);
    player.GetObject().SetPosition(from.pointPlayerPosition->Position());
    const Vector3 before = PlayerPosition();
    log.Clear();

    player.Move(row.direction, from);
    // Twenty frames at 0.2 units each would carry a walking player up to 4 units, enough to notice
    // one that set off.
    engine.Run(20);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no room there"));
    EXPECT_EQ(PlayerPosition(), before);
    EXPECT_EQ(from.State(), RoomState::Visiting);
    EXPECT_TRUE(IconsShown(from));
    EXPECT_TRUE(entered.empty());
}

INSTANTIATE_TEST_SUITE_P(Player, MoveTowardsNoRoom, ::testing::ValuesIn(MISSING_ROOM_CASES));

// No frame is stepped: position, room states, entry event, current room and icons are settled
// before Teleport returns. The target lies diagonally from the start, so the two rooms need no
// door between them.
TEST_F(PlayerTest, TeleportMarksBothRoomsArrivesAndMovesTheDoorIcons) {
    Room& corner = RoomAt(level, {-1, -1});
    player.Teleport(start, corner);
    EXPECT_EQ(PlayerPosition(), corner.pointPlayerPosition->Position());
    EXPECT_EQ(start.State(), RoomState::Visited);
    EXPECT_EQ(corner.State(), RoomState::Visiting);
    EXPECT_EQ(entered, std::vector<Room*>{&corner});
    EXPECT_EQ(gameplay.CurrentRoom.Get(), &corner);
    EXPECT_TRUE(IconsHidden(start));
    EXPECT_TRUE(IconsShown(corner));
}

class PlayerHurt : public PlayerTest {
protected:
    HealthComponent& Health() { return *player.healthComponent; }
    PlayerAnimations Animation() { return player.PlayerAnimation()->currentAnimation; }
    const std::vector<AudioClipName>& Sounds() { return sound.PlayedClips(); }

    // Frames until the condition holds; -1 when it never does within a few seconds.
    template <class Condition> int FramesUntil(Condition condition) {
        // The condition is tested before stepping, so one that already holds gives 0 frames. The
        // limit of 200 frames of 0.02 s comes to 4 seconds.
        for (int frame = 0; frame < WALK_FRAME_LIMIT; ++frame) {
            if (condition()) {
                return frame;
            }
            engine.Step();
        }
        return -1;
    }
};

// The lock, the sound and the Damage animation are there before a frame is stepped; Idle and the
// unlock wait for the animation to end.
TEST_F(PlayerHurt, AHitThatLeavesHitPointsPlaysDamageThenIdlesAndUnlocks) {
    Health().Damage(1);
    EXPECT_EQ(guiEvents, std::vector<std::string>{LOCK});
    EXPECT_EQ(Sounds(), std::vector<AudioClipName>{AudioClipName::PlayerTakeDamage});
    EXPECT_EQ(Animation(), PlayerAnimations::Damage);

    ASSERT_NE(FramesUntil([this] { return Animation() == PlayerAnimations::Idle; }), -1);
    EXPECT_EQ(guiEvents, (std::vector<std::string>{LOCK, UNLOCK}));
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_TRUE(player.GetObject().ActiveSelf());
}

TEST_F(PlayerHurt, ASecondHitDuringTheDamageAnimationUnlocksOnlyOnce) {
    Health().Damage(1);
    engine.Step();
    // A hit of 0 still counts as a hit, so it locks again and starts Damage afresh. That drops the
    // first hit's follow-up, leaving one unlock for two locks.
    Health().Damage(0);
    ASSERT_NE(FramesUntil([this] { return Animation() == PlayerAnimations::Idle; }), -1);
    engine.Run(30);
    EXPECT_EQ(guiEvents, (std::vector<std::string>{LOCK, LOCK, UNLOCK}));
}

TEST_F(PlayerHurt, DeathEndsTheGameBeforeTheDeathAnimationAndPutsThePlayerAway) {
    // Starts as None, so a GameOver that is not announced fails the later comparison.
    PlayerAnimations animationAtGameOver = PlayerAnimations::None;
    events.OnGameplayStateChanged.Add([this, &animationAtGameOver](GameplayState state) {
        if (state == GameplayState::GameOver) {
            animationAtGameOver = Animation();
        }
    });
    Health().Damage(3);
    EXPECT_TRUE(IconsHidden(start));
    EXPECT_EQ(guiEvents, std::vector<std::string>{LOCK});
    EXPECT_EQ(Animation(), PlayerAnimations::Damage);

    ASSERT_NE(FramesUntil([this] { return gameplay.CurrentState() == GameplayState::GameOver; }), -1);
    // The listener saw Damage still current, yet Death is current once the same frame is over: the
    // game-over announcement comes first and the death animation follows without another frame.
    EXPECT_EQ(animationAtGameOver, PlayerAnimations::Damage);
    EXPECT_EQ(Animation(), PlayerAnimations::Death);
    EXPECT_EQ(Sounds(),
              (std::vector<AudioClipName>{AudioClipName::PlayerTakeDamage, AudioClipName::PlayerKilled}));
    EXPECT_TRUE(player.GetObject().ActiveSelf());

    ASSERT_NE(FramesUntil([this] { return !player.GetObject().ActiveSelf(); }), -1);
    // The game is over: no door is there to take.
    EXPECT_TRUE(IconsHidden(start));
    EXPECT_EQ(guiEvents.back(), UNLOCK);
    // Game over must be the last event logged, so an analytics event added after it would break
    // this check.
    const auto* gameOver = &analytics.LoggedEvents().back();
    EXPECT_EQ(gameOver->name, "ev_level_gameOver");
}

TEST_F(PlayerTest, CarriesThePlayerTag) {
    EXPECT_EQ(player.GetObject().Tag(), HealthComponent::PLAYER_TAG);
}

} // namespace
} // namespace GameplayTest
