// The map view from the turn loop: opening and closing it, what it hides and shows, the camera it
// borrows and gives back, when it is refused, and a tap on a room through the room's tap source.

#include "framework/input/TouchInputTranslator.h"
#include "game/characters/CameraPlayerFollower.h"
#include "game/turn/GameplayFixture.h"
#include "platform/render/Camera.h"
#include "platform/services/EnumNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {

// Toggles the map view on a small level and checks what changes with it: turn state, player, room
// overlays, door icons, sound and camera. The fixture adds a main camera, enters the player's turn
// and clears its records, so each test counts only its own effects. Opening stores the camera's
// position and size, and closing puts them back, even after the follower and a pan have moved the
// camera. Taps and pans are fed in through the touch translator, as a tap counts for a room only
// while the map is open. The printer here makes failed position checks readable.
inline void PrintTo(Vector3 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace Platform

namespace GameplayTest {
namespace {

using Vog::Input::TouchInputTranslator;
using Vog::Sounds::AudioClipName;

// Differs from the map's size of 18, so a camera that was not switched or not put back is noticed.
constexpr float PLAY_SIZE = 6;
constexpr Vector3 CAMERA_START{0, 0, -10};
// The headless screen is 540 by 960 pixels.
constexpr Vector2 SCREEN_CENTRE{270, 480};
// Frames run after a pan, to let the camera move before its position is compared.
constexpr int SETTLE_FRAMES = 40;

// The base fixture supplies the level, the player and the recorders; this one adds the camera and
// the helpers that look at the map.
class MapViewTest : public GameplayFixture {
protected:
    // The camera member is initialised before this body runs, so it exists when the turn is
    // entered.
    MapViewTest() {
        camera.orthographicSize = PLAY_SIZE;
        gameplay.ChangeState(GameplayState::PlayerTurn);
        // World presses count from the frame after the player is freed.
        engine.Step();
        // Entering the turn made announcements of its own, which would otherwise be counted in the
        // tests.
        ClearRecords();
    }

    // Static, because it runs as the initialiser of the camera member. The camera is never handed
    // to the gameplay; the tag is what marks it as the main one.
    static Platform::Camera& CreateCamera() {
        Platform::Object& object = Platform::CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.SetPosition(CAMERA_START);
        return object.AddComponent<Platform::Camera>();
    }

    Vector3 CameraPosition() const { return camera.GetObject().Position(); }

    // Counts lines whose whole text matches, so a longer message that merely contains the text
    // does not count.
    std::size_t LinesEqualTo(const std::string& text) const {
        return static_cast<std::size_t>(std::ranges::count_if(
            log.Lines(), [&text](const Platform::LogCapture::Line& line) { return line.text == text; }));
    }

    static Platform::Touch TouchAt(Vector2 position) {
        Platform::Touch touch;
        touch.position = position;
        return touch;
    }

    // Opening and closing play the same clip, so a full round trip gives 2.
    long MapSounds() const { return std::ranges::count(sound.PlayedClips(), AudioClipName::OpenAndCloseMap); }

    // Checks in every room that the flag and the overlay object agree with the wanted value. The
    // result for false is not the opposite of that for true: with only some overlays up, both are
    // false.
    bool AllOverlays(bool shown) const {
        return std::ranges::all_of(level.rooms, [shown](const auto& room) {
            return room->isOverlayActive == shown && room->mapViewOverlay->ActiveSelf() == shown;
        });
    }

    // False already when a single icon is hidden, so a test that wants them all hidden has to ask
    // for none_of instead.
    bool DoorIconsShown(const Room& room) const {
        return std::ranges::all_of(room.doorIcons, [](const auto& icon) { return icon->ActiveSelf(); });
    }

    // A finished tap as the touch translator reports it in the map view.
    void TapWorld(Vector2 world) {
        // Converted with the camera as it stands at this moment, so the same world point can be
        // tapped at the map's zoom and at the play zoom.
        Platform::Touch touch = TouchAt(camera.WorldToScreen(Vector3(world, 0)));
        touch.isTap = true;
        TouchInputTranslator::PressWorld(touch);
    }

    Platform::Camera& camera = CreateCamera();
};

TEST_F(MapViewTest, OpeningHidesThePlayerAndLaysTheMapOverTheLevelAndClosingUndoesIt) {
    // The icons must be visible beforehand, or finding them hidden in the map would prove nothing.
    ASSERT_TRUE(DoorIconsShown(start));

    EXPECT_TRUE(gameplay.ToggleMapView());
    EXPECT_TRUE(gameplay.IsMapViewOpened());
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::MapView);
    EXPECT_EQ(announced, (std::vector<GameplayState>{GameplayState::MapView}));
    EXPECT_FALSE(player.GetObject().ActiveSelf());
    EXPECT_TRUE(AllOverlays(true));
    EXPECT_TRUE(std::ranges::none_of(start.doorIcons, [](const auto& icon) { return icon->ActiveSelf(); }));
    EXPECT_EQ(camera.orthographicSize, 18.0f);
    EXPECT_EQ(MapSounds(), 1);

    EXPECT_FALSE(gameplay.ToggleMapView());
    EXPECT_FALSE(gameplay.IsMapViewOpened());
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(announced.back(), GameplayState::PlayerTurn);
    // The list holds a single entry for the round trip: the buttons are unlocked when the turn is
    // entered again, not when the map opens.
    EXPECT_EQ(guiEvents, (std::vector<std::string>{std::string(GameplayManager::UNLOCK_BUTTONS_EVENT)}));
    EXPECT_TRUE(player.GetObject().ActiveSelf());
    EXPECT_TRUE(AllOverlays(false));
    EXPECT_TRUE(DoorIconsShown(start));
    EXPECT_EQ(camera.orthographicSize, PLAY_SIZE);
    EXPECT_EQ(MapSounds(), 2);
}

TEST_F(MapViewTest, ClosingPutsTheCameraBackExactlyAfterTheFollowerCentredAndPanned) {
    // Away from the origin, so centring on the room moves the camera.
    Room& corner = RoomAt(level, {1, -1});
    gameplay.ChangeRoom(corner);
    // Placed by hand, as no walk is run here; the follower then has a target away from the origin.
    player.GetObject().SetPosition(corner.pointPlayerPosition->Position());
    auto& follower = camera.GetObject().AddComponent<CameraPlayerFollower>();
    events.OnGameStateChanged.Raise(GameStates::Game);
    engine.Step();
    const Vector3 before = CameraPosition();
    // Only x and y are compared, because the camera keeps its own depth. This shows that the
    // follower is at work before the map opens.
    ASSERT_EQ(before.XY(), player.GetObject().Position().XY());

    ASSERT_TRUE(gameplay.ToggleMapView());
    // The follower is checked for the new state after a step, before the pan is sent to it.
    engine.Step();
    ASSERT_EQ(follower.currentStateInCamera, GameplayState::MapView);
    TouchInputTranslator::CameraPanningStarted.Raise(TouchAt(SCREEN_CENTRE));
    // A drag from (270, 480) to (400, 410).
    TouchInputTranslator::CameraPanning.Raise(TouchAt(SCREEN_CENTRE + Vector2{130, -70}));
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        engine.Step();
    }
    TouchInputTranslator::CameraPanningEnded.Raise(TouchAt(SCREEN_CENTRE));
    // Without a real move, the check that closing restores the position would pass by itself.
    ASSERT_NE(CameraPosition().XY(), before.XY()) << "the map view moved the camera";
    ASSERT_EQ(camera.orthographicSize, 18.0f);

    ASSERT_FALSE(gameplay.ToggleMapView());
    // Checked before any further step: closing itself restores the camera and does not leave it to
    // the follower.
    EXPECT_EQ(CameraPosition(), before);
    EXPECT_EQ(camera.orthographicSize, PLAY_SIZE);
    engine.Step();
    EXPECT_EQ(CameraPosition(), before) << "and the follower keeps it there";
    EXPECT_EQ(gameplay.cameraLastPosition, before);
    EXPECT_EQ(gameplay.cameraLastOrtographicSize, PLAY_SIZE);
}

// Where the turn stands when the map button is pressed.
struct RefusalCase {
    const char* name;
    GameplayState state;
    // When false, the level is taken away once the state is set, so the state is still entered
    // with a level present.
    bool levelInPlay;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class MapViewRefusal : public MapViewTest, public ::testing::WithParamInterface<RefusalCase> {};

// Puts the turn into the state of the row, clears the records and presses the map button once. A
// refusal must leave state, player, overlays, camera and sound alone, and leaves one line in the
// log.
TEST_P(MapViewRefusal, OutsideThePlayersTurnOrWithoutALevelNothingChanges) {
    if (GetParam().state == GameplayState::PlayerMove) {
        // A move needs a direction, so it is set before the state is entered.
        gameplay.NextMoveDirection = GridDirection::RIGHT;
    }
    gameplay.ChangeState(GetParam().state);
    ASSERT_EQ(gameplay.CurrentState(), GetParam().state);
    if (!GetParam().levelInPlay) {
        gameplay.CurrentLevel = nullptr;
    }
    // Entering the state made records as well; from here on they show the effects of the toggle
    // alone.
    ClearRecords();

    EXPECT_FALSE(gameplay.ToggleMapView());
    EXPECT_FALSE(gameplay.IsMapViewOpened());
    EXPECT_EQ(gameplay.CurrentState(), GetParam().state);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(player.GetObject().ActiveSelf());
    EXPECT_TRUE(AllOverlays(false));
    EXPECT_EQ(camera.orthographicSize, PLAY_SIZE);
    EXPECT_EQ(MapSounds(), 0);
    // The text names the state and not the reason: without a level it reads PlayerTurn, although
    // that state would otherwise allow the map.
    const std::string refusal = "Map view refused in state " +
                                std::string(Platform::EnumNames<GameplayState>::ToString(GetParam().state));
    EXPECT_EQ(LinesEqualTo(refusal), 1u);
}

// Three rows have a level but the wrong state; the fourth has the right state but no level, so
// each condition is tested by itself.
INSTANTIATE_TEST_SUITE_P(GameplayManager, MapViewRefusal,
                         ::testing::Values(RefusalCase{"PlayerMove", GameplayState::PlayerMove, true},
                                           RefusalCase{"GameOver", GameplayState::GameOver, true},
                                           RefusalCase{"Invalid", GameplayState::Invalid, true},
                                           RefusalCase{"NoLevelInPlay", GameplayState::PlayerTurn, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapViewTest, ATapOnARoomMarksItAndIsLoggedButOnlyInTheMapView) {
    Room& target = RoomAt(level, {1, 1});
    const Vector2 centre = target.GetObject().Position().XY();
    const std::string logged = "Player clicked room (1, 1) in map view.";

    ASSERT_TRUE(gameplay.ToggleMapView());
    TapWorld(centre);
    EXPECT_EQ(target.CurrentMarkIndex(), 1);
    EXPECT_EQ(LinesEqualTo(logged), 1u);
    // A tap on the door of the player's room marks the room, it does not walk through the door.
    const Vector2 door = start.GetDoorPointAtDirection(GridDirection::UP)->Position().XY();
    TapWorld(door);
    EXPECT_EQ(start.CurrentMarkIndex(), 1);
    // Gives a walk through the door a few frames to begin, if the tap had wrongly started one.
    engine.Run(5);
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::MapView);
    EXPECT_EQ(gameplay.CurrentRoom.Get(), &start);

    ASSERT_FALSE(gameplay.ToggleMapView());
    // The overlay's tap source listens only in the map view, even when the overlay is up.
    level.SetMapViewOverlayActiveOnAllRooms(true);
    TapWorld(centre);
    // The mark and the line count stay at 1, as left by the tap made while the map was open.
    EXPECT_EQ(target.CurrentMarkIndex(), 1);
    EXPECT_EQ(LinesEqualTo(logged), 1u);
}

} // namespace
} // namespace GameplayTest
