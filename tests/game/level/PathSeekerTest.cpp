/*
 * Tests the random walk that PathSeeker takes from a level's start room to a room flagged as its
 * end. The tests follow the walk from the inside out: the weighted choice among slices, the
 * candidates of one step with their weights, the direction, then whole walks and calls with
 * nothing to walk. The fixture keeps one seeker per test. A test either runs TryFindAPath on it,
 * usually after seeding the shared random generator, or uses StandIn to write the walk's state
 * directly and then asks for a single step. That state stays readable after a walk, failed ones
 * included, and many checks rely on it.
 */
#include "game/level/PathSeeker.h"

#include "LevelFixture.h"
#include "platform/services/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Platform {
// Walks read as lists of coordinates in failure messages.
inline void PrintTo(Vector2 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
} // namespace Platform

namespace LevelTest {
namespace {

using Platform::LogLevel;
using Selector = PathSeeker::RoomRandomSelector;

std::vector<Vector2> Positions(const std::vector<Room*>& rooms) {
    std::vector<Vector2> positions;
    for (const Room* room : rooms) {
        // A null room becomes a position that none of the layouts here use, so it shows up as a
        // mismatch in the comparison instead of crashing the test.
        positions.push_back(room ? room->roomPosition : Vector2{-99, -99});
    }
    return positions;
}

std::vector<Vector2> Positions(const std::vector<Platform::Ref<Room>>& rooms) {
    std::vector<Vector2> positions;
    for (const auto& room : rooms) {
        positions.push_back(room->roomPosition);
    }
    return positions;
}

// Records every outcome handed to the callback.
struct Outcomes {
    // A list rather than a single flag, so that comparing it with {true} or {false} also proves
    // the callback ran exactly once.
    std::vector<bool> heard;
    std::function<void(bool)> Callback() {
        // The callback writes through this object's address, so the Outcomes must outlive the walk
        // and must not be moved while the callback is in use.
        return [this](bool found) { heard.push_back(found); };
    }
};

class PathSeekerFixture : public LevelFixture {
protected:
    std::optional<std::vector<Room*>> Walk(const Level& level, std::uint32_t seed,
                                           const std::function<void(bool)>& afterLooking = {}) {
        // Seeding right before the walk makes it depend on nothing drawn earlier, so the same
        // level and seed can be walked again and compared.
        Platform::Random::Seed(seed);
        return seeker.TryFindAPath(level.StartingRoom(), level.EndingRoom(), level.rooms, afterLooking);
    }

    // Puts the walk in `at`, having come through `before`.
    void StandIn(const Level& level, const std::vector<Vector2>& before, Vector2 at, Vector2 direction) {
        seeker.levelRooms = level.rooms;
        // The seeker is reused when a test calls StandIn twice, so rooms from the earlier position
        // have to go or they would count as visited here.
        seeker.roomsVisited.clear();
        for (const Vector2 position : before) {
            seeker.roomsVisited.push_back(&RoomAt(level, position));
        }
        // The current room goes in last, since the end of the visited list is where the walk
        // stands. It therefore counts as visited too.
        seeker.roomsVisited.push_back(&RoomAt(level, at));
        seeker.direction = direction;
    }

    PathSeeker seeker;
};

// ---- The weighted choice ----

struct SelectorCase {
    const char* name;
    std::vector<float> weights;
    float draw;
    int chosen; // index of the room added, -1 for none
};

void PrintTo(const SelectorCase& row, std::ostream* out) {
    *out << row.name;
}

class PathSeekerSelector : public PathSeekerFixture, public ::testing::WithParamInterface<SelectorCase> {};

// Each weight takes a slice that starts where the one before it ended. With weights 10, 0 and 5
// the slices are 0 to 10, 10 to 10 and 10 to 15. A draw of 10.5 is above the upper bound of the
// first two, so the third room is chosen. Because the lower bound is excluded, a slice of zero
// width can hold no draw, and a draw of 0 finds nothing.
TEST_P(PathSeekerSelector, TakesTheFirstSliceWithLowerBelowAndUpperAtOrAboveTheDraw) {
    const Level& level = Build({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    Selector selector;
    for (std::size_t i = 0; i < GetParam().weights.size(); ++i) {
        selector.AddRoom(*level.rooms.at(i), GetParam().weights[i]);
    }
    Room* expected = GetParam().chosen < 0 ? nullptr : level.rooms.at(GetParam().chosen).Get();
    EXPECT_EQ(selector.RetrieveRoom(GetParam().draw), expected);
}

INSTANTIATE_TEST_SUITE_P(
    PathSeeker, PathSeekerSelector,
    ::testing::Values(SelectorCase{"DrawOfZeroFindsNothing", {10, 20}, 0, -1},
                      SelectorCase{"JustAboveZeroIsTheFirst", {10, 20}, 0.001f, 0},
                      SelectorCase{"UpperBoundBelongsToItsSlice", {10, 20}, 10, 0},
                      SelectorCase{"JustAboveABoundIsTheNext", {10, 20}, 10.01f, 1},
                      SelectorCase{"TotalSumIsTheLast", {10, 20}, 30, 1},
                      SelectorCase{"AboveTotalSumFindsNothing", {10, 20}, 30.01f, -1},
                      SelectorCase{"NegativeFindsNothing", {10, 20}, -1, -1},
                      SelectorCase{"ZeroWeightIsSteppedOver", {10, 0, 5}, 10.5f, 2},
                      SelectorCase{"ZeroWeightLastLeavesTheTotalToTheOneBefore", {180, 90, 0}, 270, 1},
                      SelectorCase{"ZeroWeightFirstLeavesZeroToNobody", {0, 90}, 0, -1},
                      SelectorCase{"AllZeroFindNothing", {0, 0, 0}, 0, -1},
                      SelectorCase{"EmptyFindsNothing", {}, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathSeekerFixture, SelectorSlicesAreContiguousInTheOrderAdded) {
    const Level& level = Build({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    Selector selector;
    const std::vector<float> weights{10, 20, 0, 5};
    for (std::size_t i = 0; i < weights.size(); ++i) {
        selector.AddRoom(*level.rooms.at(i), weights[i]);
    }
    // The running sum of 10, 20, 0 and 5. The zero weight still gets an entry, with both bounds at
    // 30, so entries and added rooms keep the same index.
    const std::vector<Vector2> expected{{0, 10}, {10, 30}, {30, 30}, {30, 35}};
    ASSERT_EQ(selector.randRangeItems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(selector.randRangeItems[i].range, expected[i]) << i;
        EXPECT_EQ(selector.randRangeItems[i].room, level.rooms[i].Get()) << i;
    }
    EXPECT_EQ(selector.totalSum, 35);
}

// ---- The candidates of one step and their weights ----

struct WeighCase {
    const char* name;
    std::vector<Vector2> before; // rooms walked before the current one
    Vector2 at;
    Vector2 direction;
    std::vector<std::pair<Vector2, float>> weights; // empty: the walk is stuck
};

void PrintTo(const WeighCase& row, std::ostream* out) {
    *out << row.name;
}

class PathSeekerWeigh : public PathSeekerFixture, public ::testing::WithParamInterface<WeighCase> {};

// The expected weights follow 90 * (1 + the dot product of the step and the direction), which is
// linear in the cosine and not in the angle itself. For the direction (0.6, 0.8), a step to (1,0)
// weighs 90 * 1.6 = 144 and one to (0,-1) weighs 90 * 0.2 = 18. A zero direction makes every
// product 0, so all steps weigh 90.
TEST_P(PathSeekerWeigh, WeighsUnvisitedNeighboursByTheirAngleToTheDirection) {
    // Authored out of grid order, so room-list order is told from the order of the four directions.
    const Level& level = Build({{0, 0}, {1, 0}, {0, -1}, {1, 1}, {-1, 0}, {0, 1}});
    StandIn(level, GetParam().before, GetParam().at, GetParam().direction);

    const std::optional<Selector> selector = seeker.TryWeighNextRooms();
    // An empty list stands for a stuck walk: there is no selector at all, rather than an empty
    // one, and asking for the next room gives null. A room with a single neighbour is not stuck
    // even if that neighbour was visited, which is how a walk gets out of a dead end. With two or
    // more neighbours, all visited, it is.
    if (GetParam().weights.empty()) {
        EXPECT_FALSE(selector.has_value());
        EXPECT_EQ(seeker.TryToGoNextRoom(), nullptr);
        return;
    }
    ASSERT_TRUE(selector.has_value());
    // The sizes must agree before the loop, because it indexes both lists with the same counter.
    ASSERT_EQ(selector->randRangeItems.size(), GetParam().weights.size());
    for (std::size_t i = 0; i < GetParam().weights.size(); ++i) {
        const auto& item = selector->randRangeItems[i];
        EXPECT_EQ(item.room->roomPosition, GetParam().weights[i].first) << i;
        // The weight is read back as the width of the slice. It is a difference of two running
        // sums of floats, hence the tolerance.
        EXPECT_NEAR(item.range.y - item.range.x, GetParam().weights[i].second, 1e-3) << i;
    }
}

// The centre's neighbours in list order: (1,0), (0,-1), (-1,0), (0,1); (1,1) touches only (1,0) and (0,1).
INSTANTIATE_TEST_SUITE_P(
    PathSeeker, PathSeekerWeigh,
    ::testing::Values(
        WeighCase{"StraightRightAngleAndAway",
                  {},
                  {0, 0},
                  {0, 1},
                  {{{1, 0}, 90}, {{0, -1}, 0}, {{-1, 0}, 90}, {{0, 1}, 180}}},
        WeighCase{"ZeroDirectionWeighsAllTheSame",
                  {},
                  {0, 0},
                  {0, 0},
                  {{{1, 0}, 90}, {{0, -1}, 90}, {{-1, 0}, 90}, {{0, 1}, 90}}},
        WeighCase{"SlantedDirection",
                  {},
                  {0, 0},
                  {0.6f, 0.8f},
                  {{{1, 0}, 144}, {{0, -1}, 18}, {{-1, 0}, 36}, {{0, 1}, 162}}},
        WeighCase{"VisitedNeighboursAreDropped",
                  {{0, 1}, {1, 1}, {1, 0}},
                  {0, 0},
                  {0, 1},
                  {{{0, -1}, 0}, {{-1, 0}, 90}}},
        WeighCase{"LoneVisitedNeighbourStays", {{0, 0}}, {-1, 0}, {1, 0}, {{{0, 0}, 180}}},
        WeighCase{"AllNeighboursVisitedIsStuck", {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}, {0, 0}, {0, 1}, {}},
        WeighCase{"TwoNeighboursBothVisitedIsStuck", {{1, 0}, {0, 0}, {0, 1}}, {1, 1}, {0, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathSeekerFixture, NeighboursComeInRoomListOrderAndNoneWhenAlone) {
    const Level& level = Build({{0, 0}, {1, 0}, {5, 5}, {0, -1}, {-1, 0}, {1, 1}, {0, 1}});
    StandIn(level, {}, {0, 0}, {});
    const auto around = seeker.TryGetRoomsWhereSeekerCouldGo();
    ASSERT_TRUE(around.has_value());
    // (5,5) and the diagonal (1,1) drop out, and the rest keep the order of the layout.
    EXPECT_EQ(Positions(*around), (std::vector<Vector2>{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}));

    StandIn(level, {}, {5, 5}, {});
    // A room without neighbours yields no value rather than an empty list, so callers have to test
    // the optional before using it.
    EXPECT_FALSE(seeker.TryGetRoomsWhereSeekerCouldGo().has_value());
    EXPECT_EQ(seeker.TryToGoNextRoom(), nullptr);
}

TEST_F(PathSeekerFixture, AnotherRoomListHandedOverIsLookedUpAnew) {
    const Level& first = Build({{0, 0}, {1, 0}});
    const Level& second = Build({{0, 1}, {5, 5}, {0, 0}});
    StandIn(first, {}, {0, 0}, {});
    ASSERT_TRUE(seeker.TryGetRoomsWhereSeekerCouldGo().has_value());
    EXPECT_EQ(Positions(*seeker.TryGetRoomsWhereSeekerCouldGo()), (std::vector<Vector2>{{1, 0}}));
    // The same seeker now gets a different room list, which also has a room at (0,0). Neighbours
    // remembered from the first list would give (1,0) again instead of (0,1).
    StandIn(second, {}, {0, 0}, {});
    ASSERT_TRUE(seeker.TryGetRoomsWhereSeekerCouldGo().has_value());
    EXPECT_EQ(Positions(*seeker.TryGetRoomsWhereSeekerCouldGo()), (std::vector<Vector2>{{0, 1}}));
}

TEST_F(PathSeekerFixture, NeighboursOnALargeLevelComeInRoomListOrder) {
    // 20 x 20 rooms listed from the top right corner down, against grid order.
    std::vector<Vector2> positions;
    // The column is i % 20 and the row i / 20, so the list runs from (19,19) down to (0,0). The
    // room (12,7) comes from i = 147. Its neighbours come from 167, 148, 146 and 127, which is the
    // order expected below: up, right, left, down.
    for (int i = 399; i >= 0; --i) {
        positions.push_back({static_cast<float>(i % 20), static_cast<float>(i / 20)});
    }
    const Level& level = Build(positions);
    StandIn(level, {}, {12, 7}, {});
    const auto around = seeker.TryGetRoomsWhereSeekerCouldGo();
    ASSERT_TRUE(around.has_value());
    EXPECT_EQ(Positions(*around), (std::vector<Vector2>{{12, 8}, {13, 7}, {11, 7}, {12, 6}}));
}

// ---- The direction ----

struct DirectionCase {
    const char* name;
    Vector2 end;
    bool endIsStart;
    Vector2 direction;
};

void PrintTo(const DirectionCase& row, std::ostream* out) {
    *out << row.name;
}

class PathSeekerDirection : public PathSeekerFixture, public ::testing::WithParamInterface<DirectionCase> {};

// The offset from start to end is divided by its length: (3,4) has length 5 and gives (0.6, 0.8).
// When both are the same room the length is 0, and the direction must come out as (0,0) instead of
// the result of a division by zero.
TEST_P(PathSeekerDirection, AimsFromTheStartRoomToTheEndRoomAsAUnitVector) {
    const Level& level = Build({{0, 0}, GetParam().end});
    Room* start = level.StartingRoom();
    // The path itself is ignored. The direction is set before any step is taken and stays readable
    // afterwards, so it can be checked even where the two rooms do not touch and no walk is
    // possible.
    seeker.TryFindAPath(start, GetParam().endIsStart ? start : level.EndingRoom(), level.rooms);
    EXPECT_NEAR(seeker.direction.x, GetParam().direction.x, 1e-6);
    EXPECT_NEAR(seeker.direction.y, GetParam().direction.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(PathSeeker, PathSeekerDirection,
                         ::testing::Values(DirectionCase{"Slanted", {3, 4}, false, {0.6f, 0.8f}},
                                           DirectionCase{"FarDown", {0, -7}, false, {0, -1}},
                                           DirectionCase{"Left", {-2, 0}, false, {-1, 0}},
                                           DirectionCase{"SamePositionIsZero", {3, 4}, true, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Whole walks ----

struct EndFlagCase {
    const char* name;
    std::vector<Vector2> alsoFlaggedEnd;
    bool aimAtStart; // pass the start room as `end`, which only turns the direction to zero
    std::vector<Vector2> path;
};

void PrintTo(const EndFlagCase& row, std::ostream* out) {
    *out << row.name;
}

class PathSeekerEndFlag : public PathSeekerFixture, public ::testing::WithParamInterface<EndFlagCase> {};

// The walk stops by the endingRoom flag of the room it has just entered, not by comparing with the
// end argument. With (2,0) flagged as well, it ends there, one room short of (3,0). A flag on the
// start room has no effect, and passing the start as the end still leads to (3,0).
TEST_P(PathSeekerEndFlag, StopsInTheFirstFlaggedRoomItEnters) {
    Level& level = Build({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    for (const Vector2 at : GetParam().alsoFlaggedEnd) {
        // The flag is set on the built room, in addition to the one the last room already has.
        RoomAt(level, at).endingRoom = true;
    }
    Outcomes outcomes;
    Platform::Random::Seed(3);
    Room* start = level.StartingRoom();
    const auto path = seeker.TryFindAPath(start, GetParam().aimAtStart ? start : level.EndingRoom(),
                                          level.rooms, outcomes.Callback());
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(Positions(*path), GetParam().path);
    // On success the returned path and the seeker's own visited list hold the same rooms in the
    // same order.
    EXPECT_EQ(Positions(*path), Positions(seeker.roomsVisited));
    EXPECT_EQ(outcomes.heard, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(
    PathSeeker, PathSeekerEndFlag,
    ::testing::Values(EndFlagCase{"Corridor", {}, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                      EndFlagCase{"StartRoomIsNotTested", {{0, 0}}, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                      EndFlagCase{"EarlierFlagWins", {{2, 0}}, false, {{0, 0}, {1, 0}, {2, 0}}},
                      EndFlagCase{"EndArgumentOnlyAims", {}, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathSeekerFixture, DrawsOnceForEveryStepItTakes) {
    // A seeded level deals the same only if a walk always uses the same number of draws.
    struct DrawCase {
        std::vector<Vector2> layout;
        int draws;
    };
    const std::vector<DrawCase> cases{
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3},         // three steps to the end room
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {5, 5}}, 3}, // three steps, then stuck without a draw
        {{{0, 0}, {3, 3}}, 0},                         // no neighbour at all
    };
    for (const DrawCase& row : cases) {
        const Level& level = Build(row.layout);
        Walk(level, 17);
        // The number after the walk shows how far the generator has moved. Seeding again and
        // discarding the expected number of draws must lead to the same number. In the corridor
        // each step has a single candidate left, yet it still costs a draw, giving 3 in all.
        const float afterWalk = Platform::Random::Range(0.0f, 1.0f);
        Platform::Random::Seed(17);
        for (int i = 0; i < row.draws; ++i) {
            Platform::Random::Range(0.0f, 1.0f);
        }
        EXPECT_EQ(afterWalk, Platform::Random::Range(0.0f, 1.0f)) << row.layout.size() << " rooms";
    }
}

TEST_F(PathSeekerFixture, WalkIntoARoomWhoseNeighboursAreAllVisitedFails) {
    // A square of four rooms, each with two neighbours, and an end room nowhere near: every walk
    // goes round the square and is stuck in its fourth room.
    const Level& level = Build({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {5, 5}});
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Outcomes outcomes;
        EXPECT_FALSE(Walk(level, seed, outcomes.Callback()).has_value()) << seed;
        EXPECT_EQ(outcomes.heard, std::vector<bool>{false}) << seed;
        std::set<std::pair<float, float>> walked;
        for (const Vector2 at : Positions(seeker.roomsVisited)) {
            walked.emplace(at.x, at.y);
        }
        // Four entries that are also four different positions mean that no room was entered twice.
        // The visited list survives the failed walk, which is what makes this check possible.
        EXPECT_EQ(seeker.roomsVisited.size(), 4u) << seed;
        EXPECT_EQ(walked.size(), 4u) << "each room of the square once, " << seed;
    }
    EXPECT_EQ(log.CountOf(LogLevel::Warning), 0u) << "a stuck walk is an ordinary outcome";
}

TEST_F(PathSeekerFixture, BacksOutOfADeadEndAndTheRoomStandsTwice) {
    // The end lies straight ahead of the corridor; the dead end (1,1) is off to the side of (1,0).
    const Level& level = Build({{0, 0}, {1, 0}, {1, 1}, {2, 0}});
    const std::vector<Vector2> straight{{0, 0}, {1, 0}, {2, 0}};
    // In (1,0) the end room weighs 180 and the side room 90, so about one walk in three turns
    // aside. In (1,1) the single neighbour (1,0) is allowed although it was visited. Back in
    // (1,0), both (0,0) and (1,1) are visited, which leaves (2,0). No third walk is possible.
    const std::vector<Vector2> detour{{0, 0}, {1, 0}, {1, 1}, {1, 0}, {2, 0}};
    int detours = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const auto path = Walk(level, seed);
        ASSERT_TRUE(path.has_value()) << seed;
        const std::vector<Vector2> walked = Positions(*path);
        EXPECT_TRUE(walked == straight || walked == detour) << ::testing::PrintToString(walked);
        detours += walked == detour ? 1 : 0;
    }
    EXPECT_GT(detours, 0) << "the side room weighs half the straight one and must come up";
    EXPECT_LT(detours, 40);
}

TEST_F(PathSeekerFixture, SeededWalksOnAGridRepeatAndEndInTheEndRoom) {
    std::vector<Vector2> grid;
    for (float y = 0; y < 3; ++y) {
        for (float x = 0; x < 3; ++x) {
            grid.push_back({x, y});
        }
    }
    const Level& level = Build(grid); // start (0,0), end (2,2)
    std::set<std::vector<std::pair<float, float>>> distinct;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const auto first = Walk(level, seed);
        // The second walk reuses the seeker, so equal results also show that nothing left over
        // from the first one affects it.
        const auto again = Walk(level, seed);
        ASSERT_EQ(first.has_value(), again.has_value()) << seed;
        // Failing is allowed here. A walk through (0,0), (1,0), (2,0), (2,1), (1,1), (1,2), (0,2)
        // to (0,1) is stuck, since all three neighbours of (0,1) are visited by then.
        if (!first) {
            continue;
        }
        const std::vector<Vector2> walked = Positions(*first);
        EXPECT_EQ(walked, Positions(*again)) << seed;
        EXPECT_EQ(walked.front(), (Vector2{0, 0})) << seed;
        EXPECT_EQ(walked.back(), (Vector2{2, 2})) << seed;
        EXPECT_LE(walked.size(), 2 * grid.size()) << seed;
        std::vector<std::pair<float, float>> key;
        for (std::size_t i = 0; i < walked.size(); ++i) {
            key.emplace_back(walked[i].x, walked[i].y);
            if (i > 0) {
                // A squared distance of 1 between whole-number positions rules out diagonal steps,
                // jumps and standing still.
                EXPECT_FLOAT_EQ((walked[i] - walked[i - 1]).SqrMagnitude(), 1) << "one grid step, " << seed;
            }
        }
        distinct.insert(key);
    }
    EXPECT_GE(distinct.size(), 2u) << "different seeds must be able to deal different walks";
}

TEST_F(PathSeekerFixture, LongWalksThroughDeadEndsAreNotCutShort) {
    // A comb: a corridor to the end room (8,0) with a dead end above every other room of it. Every
    // side trip costs two steps, so a walk may take more steps than there are rooms.
    std::vector<Vector2> comb{{0, 0}, {0, 1}, {2, 1}, {4, 1}, {6, 1}};
    for (float x = 1; x <= 8; ++x) {
        comb.push_back({x, 0});
    }
    const Level& level = Build(comb);
    std::size_t longest = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const auto path = Walk(level, seed);
        ASSERT_TRUE(path.has_value()) << seed;
        EXPECT_EQ(path->back()->roomPosition, (Vector2{8, 0})) << seed;
        longest = std::max(longest, path->size());
    }
    // The comb has 13 rooms. The straight walk enters 9 of them, and each of the four dead ends
    // adds two entries, up to 17. Going past 13 takes at least three side trips in one walk, so
    // this shows that the step cap does not simply equal the number of rooms.
    EXPECT_GT(longest, comb.size());
    EXPECT_EQ(log.CountOf(LogLevel::Warning), 0u);
}

TEST_F(PathSeekerFixture, GivesUpOnTwoRoomsThatOnlySeeEachOther) {
    // The start room and its one neighbour see nothing else; the end room is out of reach, so without
    // a cap the walk would swing between the two for ever.
    const Level& level = Build({{0, 0}, {1, 0}, {0, 5}});
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        // Each seed must produce its own single warning, so those from the seed before are dropped
        // first.
        log.Clear();
        Outcomes outcomes;
        EXPECT_FALSE(Walk(level, seed, outcomes.Callback()).has_value()) << seed;
        EXPECT_EQ(outcomes.heard, std::vector<bool>{false}) << seed;
        // The list starts with the start room and grows by one for each step, so a walk stopped at
        // the cap holds one room more than the cap.
        EXPECT_EQ(seeker.roomsVisited.size(), PathSeeker::StepCap(level.rooms.size()) + 1) << seed;
        EXPECT_EQ(log.CountOf(LogLevel::Warning), 1u) << seed;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "only see each other")) << seed;
    }
}

// ---- Nothing to walk ----

enum class Missing { Start, End, Rooms };

struct MissingCase {
    const char* name;
    Missing missing;
    // Part of the expected message, enough to tell which argument was rejected.
    const char* warning;
};

void PrintTo(const MissingCase& row, std::ostream* out) {
    *out << row.name;
}

class PathSeekerMissing : public PathSeekerFixture, public ::testing::WithParamInterface<MissingCase> {};

// One argument at a time is null or empty while the other two are valid, so the warning can be
// traced to it. The callback still has to hear false, so a caller waiting for it learns of the
// failure.
TEST_P(PathSeekerMissing, FailsWithOneWarning) {
    const Level& level = Build({{0, 0}, {1, 0}});
    const Missing missing = GetParam().missing;
    Outcomes outcomes;
    const auto path = seeker.TryFindAPath(
        missing == Missing::Start ? nullptr : level.StartingRoom(),
        missing == Missing::End ? nullptr : level.EndingRoom(),
        missing == Missing::Rooms ? std::vector<Platform::Ref<Room>>{} : level.rooms, outcomes.Callback());
    EXPECT_FALSE(path.has_value());
    EXPECT_EQ(outcomes.heard, std::vector<bool>{false});
    EXPECT_EQ(log.CountOf(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning));
    // The walk never began, so the seeker stands in no room.
    EXPECT_EQ(seeker.CurrentRoom(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PathSeeker, PathSeekerMissing,
                         ::testing::Values(MissingCase{"NoStartRoom", Missing::Start, "start room"},
                                           MissingCase{"NoEndRoom", Missing::End, "end room"},
                                           MissingCase{"NoRooms", Missing::Rooms, "any rooms"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace LevelTest
