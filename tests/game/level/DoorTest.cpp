#include "game/level/Door.h"

#include "LevelFixture.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace LevelTest {
namespace {

// Which object a finger goes down on, and which door, if any, should be handed on.
struct PressCase {
    const char* name;
    const char* pressed;
    std::optional<Vector2> handedOn;
    // How far from the pressed object's centre toward the room's centre the finger lands.
    float towardRoom = 0;
};

void PrintTo(const PressCase& row, std::ostream* out) {
    *out << row.name;
}

class DoorPress : public LevelFixture, public ::testing::WithParamInterface<PressCase> {
protected:
    explicit DoorPress(double frame = FRAME) : LevelFixture(frame) {
        Platform::CreateObject("Main Camera").AddComponent<Platform::Camera>();
        Platform::Object& touch = Platform::CreateObject("Touch");
        touch.AddComponent<Vog::Input::TouchInputSystem>();
        touch.AddComponent<Vog::Input::TouchInputTranslator>();
        Vog::Input::TouchInputSystem::SetActiveTouchInput(true);
        Door::onPressed = [this](Door& door) { handedOn.push_back(door.direction); };
    }

    void Press(Vector2 screen) {
        backend.Queue(Finger(Platform::RawInputEvent::Kind::PointerDown, screen));
        engine.Step();
        backend.Queue(Finger(Platform::RawInputEvent::Kind::PointerUp, screen));
    }

    std::vector<Vector2> handedOn;
};

TEST_P(DoorPress, HandsOnOnlyThePressedDoorAfterItsDelay) {
    Level& level = Build(PLUS);
    level.InitDoors();
    engine.Step();
    Platform::Object* pressed = engine.FindObjectByPath(GetParam().pressed);
    ASSERT_NE(pressed, nullptr);
    ASSERT_NE(Platform::Camera::Main(), nullptr);
    // Room_0_0 stands on the origin.
    const Vector2 at = pressed->Position().XY();
    const Vector2 inward = at.SqrMagnitude() > 0 ? at * (-GetParam().towardRoom / at.Magnitude()) : Vector2{};
    Press(Platform::Camera::Main()->WorldToScreen(Platform::Vector3(at + inward)));

    // Frames of a tenth: 0.1 and 0.2 seconds after the press are still short of the delay.
    for (int frame = 1; frame <= 2; ++frame) {
        engine.Step();
        EXPECT_TRUE(handedOn.empty()) << "frame " << frame;
    }
    // 0.3 seconds reach it; the frames after must not hand the door on again.
    engine.Run(4);
    if (GetParam().handedOn) {
        EXPECT_EQ(handedOn, std::vector<Vector2>{*GetParam().handedOn});
        const Vector2 d = *GetParam().handedOn;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Door press continues: (" +
                                                               std::to_string(static_cast<int>(d.x)) + ", " +
                                                               std::to_string(static_cast<int>(d.y)) + ")"));
    } else {
        EXPECT_TRUE(handedOn.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Door, DoorPress,
    ::testing::Values(PressCase{"Up", "Room_0_0/Door.Up", GridDirection::UP},
                      PressCase{"Left", "Room_0_0/Door.Left", GridDirection::LEFT},
                      PressCase{"Right", "Room_0_0/Door.Right", GridDirection::RIGHT},
                      // The arrow is part of its door, its inner half too: it is
                      // where a newcomer taps first.
                      PressCase{"UpArrow", "Room_0_0/Door.Up/DoorIcon", GridDirection::UP, 0.25f},
                      PressCase{"DownArrow", "Room_0_0/Door.Down/DoorIcon", GridDirection::DOWN, 0.25f},
                      PressCase{"RightArrow", "Room_0_0/Door.Right/DoorIcon", GridDirection::RIGHT, 0.25f},
                      PressCase{"FloorIsNoDoor", "Room_0_0/Point.Center", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A pressed door waits 0.21 seconds before it hands itself on: frames of a hundredth show the moment.
class DoorPressDelay : public DoorPress {
protected:
    DoorPressDelay() : DoorPress(0.01) {}
};

TEST_F(DoorPressDelay, HandsTheDoorOnInTheFrameThatReachesTwentyOneHundredthsOfASecond) {
    Level& level = Build(PLUS);
    level.InitDoors();
    engine.Step();
    Press(Platform::Camera::Main()->WorldToScreen(engine.FindObjectByPath("Room_0_0/Door.Up")->Position()));
    for (int hundredths = 1; hundredths <= 20; ++hundredths) {
        engine.Step();
        ASSERT_TRUE(handedOn.empty()) << hundredths << " hundredths after the press";
    }
    engine.Step();
    EXPECT_EQ(handedOn, std::vector<Vector2>{GridDirection::UP});
}

TEST_F(LevelFixture, RoomsStand525UnitsApartOnTheGrid) {
    Build({{0, 0}, {2, 1}, {-1, -3}});
    const std::pair<const char*, Platform::Vector3> rooms[] = {
        {"Room_0_0", {0, 0, 0}}, {"Room_2_1", {10.5f, 5.25f, 0}}, {"Room_-1_-3", {-5.25f, -15.75f, 0}}};
    for (const auto& [path, position] : rooms) {
        const Platform::Object* room = engine.FindObjectByPath(path);
        ASSERT_NE(room, nullptr) << path;
        EXPECT_EQ(room->Position(), position) << path;
    }
}

TEST_F(LevelFixture, DoorFindsItsRoomWhenItStarts) {
    Level& level = Build(PLUS);
    Door* door = engine.FindObjectByPath("Room_0_1/Door.Down")->GetComponent<Door>();
    EXPECT_FALSE(door->parentRoom);
    engine.Step();
    EXPECT_EQ(door->parentRoom.Get(), &RoomAt(level, {0, 1}));
}

} // namespace
} // namespace LevelTest
