/*
 * Checks how a room's state drives what it shows, on small levels built by the fixture. InitDoors
 * gives the rooms their first states, and the tests then read door markers, icons, stairs and
 * shadow straight from the room or move it on with SetVisiting and SetNotVisited. Shadow changes
 * take time, so those checks step the engine and compare the alpha with a fade worked out
 * separately. Two further tests raise the shared entry event and count which rooms pass it on to
 * their own listeners.
 */
#include "game/level/Room.h"

#include "LevelFixture.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace LevelTest {
namespace {

using RoomSetUp = LevelFixture;

// A room's shadow layer: fully dark (1) until visited, half (0.5) once visited, clear (0) while the
// player is in it, faded from one to the next over half a second.
constexpr float NOT_VISITED_SHADOW = 1;
constexpr float VISITED_SHADOW = 0.5f;
constexpr float VISITING_SHADOW = 0;
constexpr float SHADOW_FADE_SECONDS = 0.5f;

TEST_F(RoomSetUp, DoorMarkersShowOnlyTowardNeighbours) {
    Level& level = Build({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {0, -1}});
    level.InitDoors();
    for (const auto& room : level.rooms) {
        for (const Vector2 direction : GridDirection::ALL) {
            Platform::Object* door = room->GetDoorPointAtDirection(direction);
            ASSERT_NE(door, nullptr);
            // The expected value comes from the level's own map. Room (0, 0), for instance, has
            // neighbours at (1, 0) and (0, -1), so two of its markers are on and two are off.
            EXPECT_EQ(door->ActiveSelf(), level.IsRoomOnPosition(room->roomPosition + direction))
                << room->GetObject().Name() << " " << door->Name();
        }
    }
}

TEST_F(RoomSetUp, StartRoomIsVisitingEndRoomVisitedOthersDark) {
    Level& level = Build({{0, 0}, {1, 0}, {2, 0}});
    level.InitDoors();
    Room& start = RoomAt(level, {0, 0});
    Room& middle = RoomAt(level, {1, 0});
    Room& end = RoomAt(level, {2, 0});

    EXPECT_EQ(start.State(), RoomState::Visiting);
    EXPECT_TRUE(std::ranges::all_of(start.doorIcons, [](const auto& icon) { return icon->ActiveSelf(); }));
    EXPECT_TRUE(start.playerIcon->ActiveSelf());
    EXPECT_TRUE(start.pointMonsterPosition->ActiveSelf());

    EXPECT_EQ(middle.State(), RoomState::NotVisited);
    EXPECT_EQ(middle.shadowLayer->color.a, NOT_VISITED_SHADOW);
    EXPECT_FALSE(middle.pointMonsterPosition->ActiveSelf());
    EXPECT_TRUE(std::ranges::none_of(middle.doorIcons, [](const auto& icon) { return icon->ActiveSelf(); }));

    // The end room counts as visited from the start, although the player has not been there: its
    // mark shows on the map, but its stairs stay hidden until the player arrives.
    EXPECT_EQ(end.State(), RoomState::Visited);
    EXPECT_TRUE(end.levelEndMark->ActiveSelf());
    EXPECT_FALSE(end.pointRoomLevelEnd->ActiveSelf());
    EXPECT_FALSE(end.playerIcon->ActiveSelf());

    // The fades stop within one frame's step of their targets.
    engine.Run(6);
    // The share of the whole fade that one frame covers: frames of 0.1 seconds would give 0.2.
    // Multiplied by the distance each shadow travels, 1 for the start room and 0.5 for the end
    // room, it is the most that can be left over.
    const float step = static_cast<float>(FRAME) / SHADOW_FADE_SECONDS;
    EXPECT_NEAR(start.shadowLayer->color.a, VISITING_SHADOW, step * NOT_VISITED_SHADOW + 1e-6f);
    EXPECT_NEAR(end.shadowLayer->color.a, VISITED_SHADOW,
                step * (NOT_VISITED_SHADOW - VISITED_SHADOW) + 1e-6f);
    // Compared exactly, since no fade may have touched this room.
    EXPECT_EQ(middle.shadowLayer->color.a, NOT_VISITED_SHADOW);
}

TEST_F(RoomSetUp, VisitingTheEndRoomShowsItsStairs) {
    Level& level = Build({{0, 0}, {1, 0}});
    level.InitDoors();
    Room& end = RoomAt(level, {1, 0});
    end.SetVisiting(false);
    EXPECT_TRUE(end.pointRoomLevelEnd->ActiveSelf());
    EXPECT_TRUE(std::ranges::none_of(end.doorIcons, [](const auto& icon) { return icon->ActiveSelf(); }));
    // Asking for stairs in a room that is not the end room must have no effect.
    RoomAt(level, {0, 0}).ShowLevelEndStairs(true);
    EXPECT_FALSE(RoomAt(level, {0, 0}).pointRoomLevelEnd->ActiveSelf());
}

TEST_F(RoomSetUp, EnteringARoomFiresOnlyThatRoomsEvent) {
    Level& level = Build(PLUS);
    std::vector<int> heard(level.rooms.size(), 0);
    for (std::size_t i = 0; i < level.rooms.size(); ++i) {
        // The index is captured by value, so each handler keeps its own room's number after the
        // loop has moved on.
        level.rooms[i]->onPlayerRoomEntered.Add([&heard, i] { ++heard[i]; });
    }
    for (std::size_t entered = 0; entered < level.rooms.size(); ++entered) {
        std::ranges::fill(heard, 0);
        events.OnPlayerEnterRoom.Raise(*level.rooms[entered]);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i], i == entered ? 1 : 0) << "entered " << entered << ", heard " << i;
        }
    }
}

TEST_F(RoomSetUp, DisabledRoomNoLongerHearsEntries) {
    Level& level = Build(PLUS);
    Room& room = RoomAt(level, {1, 0});
    int heard = 0;
    room.onPlayerRoomEntered.Add([&heard] { ++heard; });
    room.SetEnabled(false);
    events.OnPlayerEnterRoom.Raise(room);
    EXPECT_EQ(heard, 0);
}

// The shadow fade, frame by frame, for several frame lengths.
struct FadeCase {
    const char* name;
    // The length of one engine frame in seconds; it must be above zero, or ExpectedAlphas would
    // never finish.
    double frame;
};

void PrintTo(const FadeCase& row, std::ostream* out) {
    *out << row.name;
}

class ShadowFade : public LevelFixture, public ::testing::WithParamInterface<FadeCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // used here.
    ShadowFade() : LevelFixture(GetParam().frame) {}
};

// What the fade writes: from the start, once a frame, until half a second has been added up.
std::vector<float> ExpectedAlphas(float start, float target, float frame) {
    std::vector<float> alphas;
    float elapsed = 0;
    while (true) {
        alphas.push_back(start + (target - start) * std::clamp(elapsed / SHADOW_FADE_SECONDS, 0.0f, 1.0f));
        elapsed += frame;
        if (elapsed >= SHADOW_FADE_SECONDS) {
            return alphas;
        }
    }
}

TEST_P(ShadowFade, MovesOnceAFrameAndStopsWithinOneStepOfTheTarget) {
    Level& level = Build({{0, 0}, {1, 0}});
    level.InitDoors();
    // The room fades in the frames that follow, each as long as the last.
    engine.Step();
    Room& room = RoomAt(level, {0, 0});
    // Puts the start room's shadow back to fully dark, so the fade below covers the whole way from
    // 1 to 0.
    room.SetNotVisited(true);
    const auto frame = static_cast<float>(GetParam().frame);

    room.SetVisiting(false);
    const std::vector<float> expected = ExpectedAlphas(NOT_VISITED_SHADOW, 0, frame);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Checked before the step: the first value must be there as soon as SetVisiting returns,
        // without waiting for a frame.
        EXPECT_FLOAT_EQ(room.shadowLayer->color.a, expected[i]) << "frame " << i;
        engine.Step();
    }
    // The loop's last step has passed the end of the fade, and the shadow must keep the last value
    // written, not jump to the target.
    EXPECT_FLOAT_EQ(room.shadowLayer->color.a, expected.back());
    EXPECT_LE(room.shadowLayer->color.a, frame / SHADOW_FADE_SECONDS + 1e-6f);
    EXPECT_FALSE(room.IsRoutineRunning("ShadowFade"));
}

// Frames of 0.07 do not divide half a second evenly: the last write comes at 0.49 seconds and
// leaves the alpha at about 0.02.
INSTANTIATE_TEST_SUITE_P(Room, ShadowFade,
                         ::testing::Values(FadeCase{"Tenths", 0.1},
                                           FadeCase{"SixtiethsOfASecond", 1.0 / 60.0},
                                           FadeCase{"UnevenSevenths", 0.07},
                                           FadeCase{"LongerThanHalfTheFade", 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace LevelTest
