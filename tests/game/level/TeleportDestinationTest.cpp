// Where the flute takes the player: never to a monster, the start, the end or the current room; to a
// room with a treasure whenever one qualifies; uniformly among the rooms that remain.

#include "game/items/TreasureItemComponent.h"
#include "game/turn/GameplayFixture.h"
#include "platform/services/Random.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <vector>

namespace GameplayTest {
namespace {

struct DestinationCase {
    const char* name;
    std::vector<Vector2> monsters;
    std::vector<Vector2> treasures;
    Vector2 current;
    // Every draw lands in one of these, and each of them is drawn at some time.
    std::vector<Vector2> destinations;
};

void PrintTo(const DestinationCase& row, std::ostream* out) {
    *out << row.name;
}

// Start (0, 0), end (1, 1); the player stands in `current`.
const DestinationCase CASES[] = {
    {"TheOnlyRoomLeft", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}}, {}, {0, 0}, {{0, 1}}},
    {"ATreasureRoomOverEveryOther", {}, {{-1, 1}}, {0, 0}, {{-1, 1}}},
    {"AnyOfTheTreasureRooms", {{1, 0}}, {{-1, 1}, {1, -1}}, {0, 0}, {{-1, 1}, {1, -1}}},
    {"NeverAMonstersTreasure",
     {{-1, 1}},
     {{-1, 1}},
     {0, 0},
     {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}}},
    {"NeverTheCurrentRoom", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}}, {{1, 0}, {0, 1}}, {1, 0}, {{0, 1}}},
};

class TeleportDestination : public GameplayFixture, public ::testing::WithParamInterface<DestinationCase> {
protected:
    void PutTreasure(Room& room) {
        room.treasure = Platform::CreateObject("Chest", room.pointTreasurePosition.Get())
                            .AddComponent<TreasureItemComponent>();
    }
};

TEST_P(TeleportDestination, DrawsOnlyAmongTheRoomsTheRulesLeave) {
    const DestinationCase& row = GetParam();
    for (const Vector2 position : row.monsters) {
        PutMonster(RoomAt(level, position));
    }
    for (const Vector2 position : row.treasures) {
        PutTreasure(RoomAt(level, position));
    }
    gameplay.ChangeRoom(RoomAt(level, row.current));
    Platform::Random::Seed(7);

    std::set<Vector2, GridPositionLess> drawn;
    for (int draw = 0; draw < 60; ++draw) {
        Room* destination = level.GetRandomSafeRoomWithTreasureOrOther();
        ASSERT_NE(destination, nullptr);
        drawn.insert(destination->roomPosition);
    }
    EXPECT_EQ(drawn, (std::set<Vector2, GridPositionLess>(row.destinations.begin(), row.destinations.end())));
}

INSTANTIATE_TEST_SUITE_P(Level, TeleportDestination, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using NoTeleportDestination = GameplayFixture;

TEST_F(NoTeleportDestination, WhenEveryRoomIsRuledOutTheLevelSaysSoAndGivesNone) {
    for (const auto& room : level.rooms) {
        if (!room->IsStartingRoom() && !room->IsEndingRoom()) {
            PutMonster(*room);
        }
    }
    EXPECT_EQ(level.GetRandomSafeRoomWithTreasureOrOther(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no room to teleport to"));
}

} // namespace
} // namespace GameplayTest
