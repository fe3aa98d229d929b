/*
 * Checks what a Level answers about its rooms: monsters sensed next door, neighbours, lookups by
 * position, start and end rooms, bounds and visited rooms. Each test builds a small level from
 * grid positions and picks rooms out of it by position through RoomAt. The order in which rooms
 * are listed matters, because neighbour lists and visited lists are expected to follow it.
 */
#include "game/level/Level.h"

#include "LevelFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace LevelTest {
namespace {

// Where monsters stand in the PLUS layout, and what the centre room senses.
struct SenseCase {
    const char* name;
    std::vector<Vector2> monstersAt;
    std::pair<int, RoomStatus> centre;
};

void PrintTo(const SenseCase& row, std::ostream* out) {
    *out << row.name;
}

class RoomSense : public LevelFixture, public ::testing::WithParamInterface<SenseCase> {};

TEST_P(RoomSense, CountsMonstersNextDoorAlongTheFourDirections) {
    Level& level = Build(PLUS);
    for (const Vector2 at : GetParam().monstersAt) {
        PutMonster(RoomAt(level, at));
    }
    // The pair holds the number of monsters next door, then the room's status. A monster in the
    // asked room sets the status but stays out of the number: monsters at (0,0) and (1,0) give {1,
    // monster}, not 2.
    EXPECT_EQ(level.GetRoomInfo(&RoomAt(level, {0, 0})), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(
    Level, RoomSense,
    ::testing::Values(SenseCase{"NoMonsterIsSafe", {}, {0, RoomStatus::safe}},
                      SenseCase{"DiagonalMonsterIsSafe", {{1, 1}}, {0, RoomStatus::safe}},
                      SenseCase{"OneNeighbourIsDanger", {{0, 1}}, {1, RoomStatus::danger}},
                      SenseCase{"TwoNeighboursAreDanger", {{0, -1}, {-1, 0}}, {2, RoomStatus::danger}},
                      SenseCase{"MonsterHereWinsAndStillCounts", {{0, 0}, {1, 0}}, {1, RoomStatus::monster}},
                      SenseCase{"MonsterHereAlone", {{0, 0}}, {0, RoomStatus::monster}}),
    [](const auto& info) { return std::string(info.param.name); });

using LevelQueries = LevelFixture;

TEST_F(LevelQueries, NoRoomIsReportedAndSafe) {
    Level& level = Build(PLUS);
    EXPECT_EQ(level.GetRoomInfo(nullptr), std::make_pair(0, RoomStatus::safe));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "null room here"));
}

TEST_F(LevelQueries, DestroyedMonsterCountsUntilTheEndOfTheFrame) {
    Level& level = Build(PLUS);
    Platform::Destroy(PutMonster(RoomAt(level, {0, 1})).GetObject());
    EXPECT_EQ(level.GetRoomInfo(&RoomAt(level, {0, 0})), std::make_pair(1, RoomStatus::danger));

    // Destroy leaves the monster standing until the frame ends, hence the count of 1 above. The
    // step ends that frame, and the same query drops to 0.
    engine.Step();
    EXPECT_FALSE(RoomAt(level, {0, 1}).IsEnemyHere());
    EXPECT_EQ(level.GetRoomInfo(&RoomAt(level, {0, 0})), std::make_pair(0, RoomStatus::safe));
}

TEST_F(LevelQueries, RoomsAroundFollowTheRoomListAndLeaveTheRoomOut) {
    // Authored out of grid order, so room-list order is told from any other.
    Level& level = Build({{0, 0}, {1, 0}, {5, 5}, {0, -1}, {-1, 0}, {1, 1}, {0, 1}});
    const std::vector<Room*> expected{&RoomAt(level, {1, 0}), &RoomAt(level, {0, -1}),
                                      &RoomAt(level, {-1, 0}), &RoomAt(level, {0, 1})};
    EXPECT_EQ(level.GetRoomsAround(RoomAt(level, {0, 0})), expected);
    EXPECT_TRUE(level.GetRoomsAround(RoomAt(level, {5, 5})).empty());

    std::vector<Room*> near = expected;
    // The near list is the neighbour list with the asked room itself put in front.
    near.insert(near.begin(), &RoomAt(level, {0, 0}));
    EXPECT_EQ(level.GetRoomsNearStartRoom(RoomAt(level, {0, 0})), near);
}

TEST_F(LevelQueries, PositionLookupsAreExact) {
    Level& level = Build(PLUS);
    EXPECT_TRUE(level.IsRoomOnPosition({-1, 0}));
    EXPECT_EQ(level.GetRoomOnPosition({-1, 0})->roomPosition, (Vector2{-1, 0}));
    EXPECT_FALSE(level.IsRoomOnPosition({-1, 1}));
    // One millionth off is still a different float from -1, so the lookup must miss: positions
    // match without any tolerance or rounding.
    EXPECT_EQ(level.GetRoomOnPosition({-1.0f + 1e-6f, 0}), nullptr);
    EXPECT_EQ(level.roomDictionary.size(), PLUS.size());
}

TEST_F(LevelQueries, LastFlaggedStartAndEndRoomsWin) {
    LevelTemplate layout = Layout({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Flagging (1,0) moves the start there, while flagging (2,0) leaves the end at (3,0): of
    // several flagged rooms, the one later in the room list is taken.
    layout.rooms[1].startingRoom = true;
    layout.rooms[2].endingRoom = true;
    Level& level = LevelBuilder::Build(layout);
    ASSERT_NE(level.StartingRoom(), nullptr);
    ASSERT_NE(level.EndingRoom(), nullptr);
    EXPECT_EQ(level.StartingRoom()->roomPosition, (Vector2{1, 0}));
    EXPECT_EQ(level.EndingRoom()->roomPosition, (Vector2{3, 0}));
    EXPECT_EQ(level.startingAndEndingRooms,
              (std::vector<Platform::Ref<Room>>{level.StartingRoom(), level.EndingRoom()}));
}

TEST_F(LevelQueries, BoundsStartFromTheOrigin) {
    Level& level = Build({{1, 2}, {3, 2}, {2, 4}});
    // The box takes in the origin even when no room stands there: columns 1 to 3 and rows 2 to 4
    // give 0 to 3 and 0 to 4. The all-negative level below keeps 0 as its maximum for the same
    // reason.
    EXPECT_EQ(level.GetLevelBounds(), (LevelBounds{0, 0, 3, 4}));
    EXPECT_EQ(level.GetWorldLevelBounds(), (LevelBounds{0, 0, 3 * Level::RoomSize(), 4 * Level::RoomSize()}));

    Level& below = Build({{-2, -1}, {-1, -1}});
    EXPECT_EQ(below.GetLevelBounds(), (LevelBounds{-2, -1, 0, 0}));
}

TEST_F(LevelQueries, VisitedPositionsListOnlyVisitedRoomsInRoomListOrder) {
    Level& level = Build(PLUS);
    level.InitDoors();
    RoomAt(level, {-1, 0}).SetVisited();
    RoomAt(level, {0, 1}).SetVisited();
    // The centre is the start room, Visiting; the corner is the end room, Visited.
    EXPECT_EQ(level.GetVisitedRoomsPositions(), (std::vector<Vector2>{{0, 1}, {-1, 0}, {1, 1}}));
}

} // namespace
} // namespace LevelTest
