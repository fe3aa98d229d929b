/*
 * Checks the objects and room data that the level builder makes from a template. Some tests build
 * the shipped crooked level and look up its rooms, doors and marker points by path and by grid
 * position; the shadow test uses the small PLUS layout instead. Building gives Room_0_0 a door
 * object on all four sides, and InitDoors then settles which doors are active, so doors are
 * counted only after that call.
 */
#include "game/level/LevelBuilder.h"

#include "LevelFixture.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace LevelTest {
namespace {

class LevelBuilderTest : public LevelFixture {
protected:
    // The shipped level whose rooms turn corners, so every kind of side is met.
    Level* BuildCrooked() {
        // The fixture has already pointed the content root elsewhere, so it must be changed before
        // the template is loaded. A template that fails to load gives null, which the callers
        // assert on.
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        const auto layout = LevelTemplate::Load("crooked");
        return layout ? &LevelBuilder::Build(*layout) : nullptr;
    }
};

TEST_F(LevelBuilderTest, NamesRoomsAfterTheirGridPosition) {
    for (const auto& [position, name] : {std::pair<Vector2, std::string>{{0, 0}, "Room_0_0"},
                                         {{-1, 2}, "Room_-1_2"},
                                         {{3, -4}, "Room_3_-4"}}) {
        EXPECT_EQ(LevelBuilder::RoomObjectName(position), name);
    }
}

TEST_F(LevelBuilderTest, BuildsTheCrookedLevelInAuthoredOrder) {
    Level* crooked = BuildCrooked();
    ASSERT_NE(crooked, nullptr);
    Level& level = *crooked;
    EXPECT_EQ(level.GetObject().Name(), "crooked");
    EXPECT_EQ(level.monsters, 1);
    ASSERT_EQ(level.rooms.size(), 11u);
    // Places 5 and 6 in the list are checked by index, so a builder that sorted or regrouped the
    // rooms would fail here.
    EXPECT_EQ(level.rooms[5]->roomPosition, (Vector2{4, 1}));
    EXPECT_TRUE(level.rooms[5]->IsForcedTresure());
    EXPECT_TRUE(level.rooms[6]->IsForcedMonster());

    Platform::Object* door = engine.FindObjectByPath("Room_0_0/Door.Up");
    ASSERT_NE(door, nullptr);
    EXPECT_NE(door->GetComponent<Door>(), nullptr);
    EXPECT_EQ(door->GetComponent<Door>()->direction, GridDirection::UP);
    for (const char* path : {"Room_0_0/Door.Down", "Room_0_0/Door.Left", "Room_0_0/Door.Right",
                             "Room_0_0/Door.Up/DoorIcon", "Room_0_3/Point.LevelEnd", "Room_4_2/Shadow"}) {
        EXPECT_NE(engine.FindObjectByPath(path), nullptr) << path;
    }

    Platform::Object* room = engine.FindObjectByPath("Room_2_1");
    ASSERT_NE(room, nullptr);
    // Grid steps are scaled by the room size: with rooms 5.25 units apart, (2, 1) stands at (10.5,
    // 5.25).
    EXPECT_EQ(room->Position(), (Platform::Vector3{2 * Level::RoomSize(), Level::RoomSize(), 0}));
    EXPECT_EQ(level.StartingRoom(), level.GetRoomOnPosition({0, 0}));
    EXPECT_EQ(level.EndingRoom(), level.GetRoomOnPosition({0, 3}));
}

TEST_F(LevelBuilderTest, DoorsStandOnlyTowardNeighboursOnceSetUp) {
    Level* crooked = BuildCrooked();
    ASSERT_NE(crooked, nullptr);
    Level& level = *crooked;
    level.InitDoors();
    for (const auto& room : level.rooms) {
        int shownDoors = 0;
        for (const Vector2 direction : GridDirection::ALL) {
            shownDoors += room->GetDoorPointAtDirection(direction)->ActiveSelf() ? 1 : 0;
        }
        // A door too many or too few fails for the room named: one with two neighbours must show
        // exactly two.
        EXPECT_EQ(shownDoors, static_cast<int>(level.GetRoomsAround(*room).size()))
            << room->GetObject().Name();
    }
}

TEST_F(LevelBuilderTest, ShadowCoversTheRoomInSolidBlack) {
    Level& level = Build(PLUS);
    Room& room = RoomAt(level, {0, 0});
    ASSERT_TRUE(room.shadowLayer);
    EXPECT_EQ(room.shadowLayer->sprite, "");
    EXPECT_EQ(room.shadowLayer->color, Platform::Color::Black());
    const auto* floor = engine.FindObjectByPath("Room_0_0/Floor")->GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->sprite, "floor");
    // The higher sorting order draws the shadow over the floor.
    EXPECT_GT(room.shadowLayer->sortingOrder, floor->sortingOrder);
    EXPECT_EQ(floor->size, (Vector2{LevelBuilder::ROOM_ART_SIZE, LevelBuilder::ROOM_ART_SIZE}));
}

} // namespace
} // namespace LevelTest
