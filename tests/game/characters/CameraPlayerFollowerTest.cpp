/*
 * Steps the engine with a camera that carries a CameraPlayerFollower and checks where the camera
 * stands after each frame. Entering the game state starts the following, and leaving it parks the
 * camera as soon as the event is raised. In the map view the first frame centres the grid, and
 * later frames move the camera halfway to the drag's target, held within the level. Game states
 * and pans arrive as events, so the tests raise those directly, but a pan moves the camera only
 * once a frame is stepped.
 */
#include "game/characters/CameraPlayerFollower.h"

#include "framework/input/TouchInputTranslator.h"
#include "game/turn/GameplayFixture.h"
#include "platform/render/Camera.h"
#include "platform/services/EnumNames.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {

// Vectors read as coordinates in failure messages.
inline void PrintTo(Vector2 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace Platform

namespace GameplayTest {
namespace {

// Leaving the game state parks the camera at (0, 1, -5).
constexpr Platform::Vector3 PARKED{0, 1, -5};

using Vog::Input::TouchInputTranslator;

// The depth the camera is created with. Following and panning keep it, whereas parking sets z to
// -5.
constexpr float CAMERA_DEPTH = -10;
// The headless screen is 540 by 960 pixels; an orthographic size of 5 makes 96 pixels a world unit.
constexpr float PIXELS_PER_UNIT = 96;
// Half of 540 by 960, and the point where the tests put the finger down.
constexpr Vector2 SCREEN_CENTRE{270, 480};
constexpr float EDGE = 5.25f; // rooms stand 5.25 units apart
// Far more frames than the halving needs to reach a target in float precision.
constexpr int SETTLE_FRAMES = 40;

Platform::Touch TouchAt(Vector2 position) {
    Platform::Touch touch;
    touch.position = position;
    return touch;
}

// Builds the whole log line, colour tags included, because LinesEqualTo compares complete lines
// and not parts of them.
std::string CentredLog(const char* position) {
    return "<color=#FFAA00>Set camera position to " + std::string(position) + "</color>";
}

class CameraFollowerTest : public GameplayFixture {
protected:
    CameraFollowerTest() { gameplay.ChangeState(GameplayState::PlayerTurn); }

    static Platform::Object& CreateCamera() {
        Platform::Object& object = Platform::CreateObject("Main Camera");
        object.AddComponent<Platform::Camera>();
        object.SetPosition({0, 0, CAMERA_DEPTH});
        return object;
    }

    void EnterGame() { events.OnGameStateChanged.Raise(GameStates::Game); }
    // Goes through PlayerTurn so that the map view is opened from the same state each time. The
    // assertion catches a change that did not take effect, but it ends only this helper and not
    // the test that called it.
    void OpenMapView() {
        gameplay.ChangeState(GameplayState::PlayerTurn);
        gameplay.ChangeState(GameplayState::MapView);
        ASSERT_EQ(gameplay.CurrentState(), GameplayState::MapView);
    }
    void CloseMapView() { gameplay.ChangeState(GameplayState::PlayerTurn); }
    // In play, then the map view's first frame, which centres on the current room.
    void OpenCentredMapView() {
        EnterGame();
        engine.Step();
        OpenMapView();
        engine.Step();
    }

    // These three raise the translator's static events themselves, so a pan can begin, move and
    // end without raw touch input or a frame in between.
    static void StartDrag(Vector2 at) { TouchInputTranslator::CameraPanningStarted.Raise(TouchAt(at)); }
    static void DragTo(Vector2 at) { TouchInputTranslator::CameraPanning.Raise(TouchAt(at)); }
    static void Lift(Vector2 at) { TouchInputTranslator::CameraPanningEnded.Raise(TouchAt(at)); }

    // Each frame halves what is left of the way, so after 40 frames a distance of 10 units is down
    // to about 1e-11, far below what a float can tell apart at these coordinates.
    void Settle() {
        for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
            engine.Step();
        }
    }

    // No walk takes place: the room is made current and the player is put on its standing point,
    // so that the two agree.
    void StandIn(Room& room) {
        gameplay.ChangeRoom(room);
        player.GetObject().SetPosition(room.pointPlayerPosition->Position());
    }

    Vector3 CameraPosition() const { return camera.Position(); }
    Vector3 PlayerPosition() const { return player.GetObject().Position(); }
    Vector3 OnPlayer() const { return {PlayerPosition().x, PlayerPosition().y, CAMERA_DEPTH}; }

    std::size_t LinesEqualTo(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(
            log.Lines().begin(), log.Lines().end(), [&text](const auto& line) { return line.text == text; }));
    }

    // The order matters, as the follower is added to this camera. Both members are initialised
    // after the GameplayFixture base and before the constructor's body, so the follower already
    // exists when the state changes to PlayerTurn.
    Platform::Object& camera = CreateCamera();
    CameraPlayerFollower& follower = camera.AddComponent<CameraPlayerFollower>();
};

TEST_F(CameraFollowerTest, SitsExactlyOnThePlayerEveryFrameOfAWalkAndIgnoresDragsInPlay) {
    engine.Step();
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH)) << "inactive until the game state is entered";

    EnterGame();
    engine.Step();
    EXPECT_EQ(CameraPosition(), OnPlayer());

    Room& right = RoomAt(level, {1, 0});
    player.Move(GridDirection::RIGHT, start);
    // A drag in play starts a pan, but only the map view lets it move the camera.
    StartDrag(SCREEN_CENTRE);
    // In the map view this drag would send the camera 3 units right and 1 down, far enough to show
    // up in the comparison with the player's position.
    DragTo(SCREEN_CENTRE - Vector2{3 * PIXELS_PER_UNIT, PIXELS_PER_UNIT});
    int walkFrames = 0;
    // The limit of 100 frames ends the loop if the walk never arrives, and the check after it then
    // reports that.
    for (; walkFrames < 100 && gameplay.CurrentRoom.Get() != &right; ++walkFrames) {
        engine.Step();
        EXPECT_EQ(CameraPosition(), OnPlayer()) << "frame " << walkFrames;
    }
    EXPECT_EQ(gameplay.CurrentRoom.Get(), &right) << "the walk arrived";
    // Without this, a walk that finished at once would leave the check in the loop with almost
    // nothing to compare.
    EXPECT_GT(walkFrames, 3) << "the walk spans several frames";
}

TEST_F(CameraFollowerTest, LeavingTheGameParksTheCameraAndStopsFollowingUntilTheGameIsEntered) {
    for (const GameStates left : {GameStates::MainMenu, GameStates::Loading, GameStates::None}) {
        SCOPED_TRACE(std::string(Platform::EnumNames<GameStates>::ToString(left)));
        EnterGame();
        engine.Step();
        // Only x and y are compared, because from the second round on the camera has been parked
        // at another depth.
        ASSERT_EQ(CameraPosition().XY(), PlayerPosition().XY());

        events.OnGameStateChanged.Raise(left);
        EXPECT_EQ(CameraPosition(), PARKED);
        // The player moves away after the parking, so a camera that still followed would leave the
        // parked spot on the next frame.
        player.GetObject().SetPosition(PlayerPosition() + Vector3(1, 1, 0));
        engine.Step();
        EXPECT_EQ(CameraPosition(), PARKED);
        EXPECT_FALSE(follower.cameraFollowActive);
    }
}

TEST_F(CameraFollowerTest, FirstMapViewFrameFramesTheWholeGridWhereverThePlayerStandsAndSaysSo) {
    // The player in a corner room: centring on it would leave most of the grid off the screen.
    Room& corner = RoomAt(level, {1, -1});
    StandIn(corner);
    EnterGame();
    engine.Step();
    const float orthographicSize = camera.GetComponent<Platform::Camera>()->orthographicSize;

    OpenMapView();
    EXPECT_EQ(CameraPosition(), OnPlayer()) << "nothing moves before the frame";
    // The corner room is 5.25 units to the side of the middle, so a halfway step would leave the
    // camera roughly 2.6 units off. Reaching 0 in a single frame shows that centring does not use
    // the halving.
    engine.Step();
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH)) << "the grid's middle, at once, not halfway";
    EXPECT_EQ(LinesEqualTo(CentredLog("(0, 0)")), 1u);

    Settle();
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH)) << "no drift without a drag";
    EXPECT_EQ(LinesEqualTo(CentredLog("(0, 0)")), 1u) << "centred once per map view";
    EXPECT_EQ(camera.GetComponent<Platform::Camera>()->orthographicSize, orthographicSize)
        << "the zoom is the map view's to set";
}

TEST_F(CameraFollowerTest, AFreeAreaAboveTheScreensMiddleCentresTheGridThereAndDragsStopWithTheEdgeRoomThere) {
    // Between bars of 122 and 262 pixels the free area's middle stands 70 pixels above the screen's;
    // at the map's zoom of 18 a world unit is 960 / 36 pixels, so the camera stands 2.625 units low.
    gameplay.mapViewArea = {{0, 122}, {540, 698}};
    // The area's middle is at (122 + 698) / 2 = 410, which is 70 pixels above 480, and 70 * 36 /
    // 960 = 2.625.
    constexpr float LOW = 2.625f;
    OpenCentredMapView();
    EXPECT_FLOAT_EQ(CameraPosition().x, 0);
    EXPECT_FLOAT_EQ(CameraPosition().y, -LOW);

    StartDrag(SCREEN_CENTRE);
    DragTo(SCREEN_CENTRE + Vector2{0, -10 * PIXELS_PER_UNIT});
    Settle();
    // The drag limits move down together with the centring: they run from -7.875 to 2.625 here,
    // where a free area centred on the screen gives -5.25 to 5.25.
    EXPECT_FLOAT_EQ(CameraPosition().y, -EDGE - LOW) << "the bottom room's middle in the free area's";
    // No new pan is started. A drag is measured from the pan's starting point and not from the
    // last finger position, so this one call turns the target from the bottom edge to the top.
    DragTo(SCREEN_CENTRE + Vector2{0, 10 * PIXELS_PER_UNIT});
    Settle();
    EXPECT_FLOAT_EQ(CameraPosition().y, EDGE - LOW) << "the top room's middle in the free area's";
}

// One frame of a pan: where the finger is, whether it lifts, and where the camera ends the frame.
struct PanFrame {
    // Pixels from where the pan began. Empty when no drag event arrives in this frame.
    std::optional<float> fingerOffsetX;
    bool lift;
    float cameraX;
};

TEST_F(CameraFollowerTest, ALeftwardDragMovesTheCameraRightByTheSameWorldDistanceHalfwayEachFrame) {
    OpenCentredMapView();
    ASSERT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH));
    StartDrag(SCREEN_CENTRE);

    // Each cameraX lies midway between the previous one and the target: (0 + 2) / 2 = 1 and (1 +
    // 2) / 2 = 1.5, then with the target at 4, (1.5 + 4) / 2 = 2.75, followed by 3.375 and 3.6875.
    const std::vector<PanFrame> frames{
        {-2 * PIXELS_PER_UNIT, false, 1.0f},  // target 2 units right
        {std::nullopt, false, 1.5f},          // the finger rests; the camera keeps closing in
        {-4 * PIXELS_PER_UNIT, false, 2.75f}, // farther: target 4 units right of the pan's start
        {std::nullopt, true, 3.375f},         // lifting keeps the target
        {std::nullopt, false, 3.6875f},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PanFrame& frame = frames[i];
        if (frame.fingerOffsetX) {
            DragTo(SCREEN_CENTRE + Vector2{*frame.fingerOffsetX, 0});
        }
        if (frame.lift) {
            // The lift is reported at the centre, although the finger was last 384 pixels to the
            // left. The camera still closes in on 4, so the place of the lift does not count as a
            // drag.
            Lift(SCREEN_CENTRE);
        }
        engine.Step();
        EXPECT_FLOAT_EQ(CameraPosition().x, frame.cameraX) << "frame " << i;
        EXPECT_FLOAT_EQ(CameraPosition().y, 0) << "frame " << i;
        EXPECT_EQ(CameraPosition().z, CAMERA_DEPTH) << "frame " << i;
    }
}

// The finger's offset is in pixels from the screen's centre, and the stop is the camera's resting
// place in world units.
struct EdgeCase {
    const char* name;
    Vector2 fingerOffset;
    Vector2 stop;
};

// Found by argument-dependent lookup, so it has to share a namespace with EdgeCase. Without it
// GoogleTest would print the raw bytes of the row.
void PrintTo(const EdgeCase& row, std::ostream* out) {
    *out << row.name;
}

// The base fixture takes no parameter, so WithParamInterface adds one without a second test base
// class.
class CameraFollowerEdges : public CameraFollowerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CameraFollowerEdges, ADragPastTheLevelStopsTheCameraAtItsBounds) {
    OpenCentredMapView();
    StartDrag(SCREEN_CENTRE);
    DragTo(SCREEN_CENTRE + GetParam().fingerOffset);
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        engine.Step();
        // Checked on every frame and not just at the end: halving toward an unbounded target 10
        // units away would give 5 and then 7.5, beyond the 5.25 limit on the second frame.
        EXPECT_LE(std::abs(CameraPosition().x), EDGE) << "frame " << frame;
        EXPECT_LE(std::abs(CameraPosition().y), EDGE) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(CameraPosition().x, GetParam().stop.x);
    EXPECT_FLOAT_EQ(CameraPosition().y, GetParam().stop.y);
    EXPECT_EQ(CameraPosition().z, CAMERA_DEPTH);
}

// Ten units of drag, almost twice the distance from the centre room to the level's edge. Screen y
// points down, so a finger moving up drags the world up and the camera down.
INSTANTIATE_TEST_SUITE_P(Drags, CameraFollowerEdges,
                         ::testing::Values(EdgeCase{"Left", {-10 * PIXELS_PER_UNIT, 0}, {EDGE, 0}},
                                           EdgeCase{"Right", {10 * PIXELS_PER_UNIT, 0}, {-EDGE, 0}},
                                           EdgeCase{"Up", {0, -10 * PIXELS_PER_UNIT}, {0, -EDGE}},
                                           EdgeCase{"Down", {0, 10 * PIXELS_PER_UNIT}, {0, EDGE}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowerTest, AReopenedMapViewIsCentredOnTheRoomAgainNotOnTheOldPan) {
    OpenCentredMapView();
    StartDrag(SCREEN_CENTRE);
    DragTo(SCREEN_CENTRE - Vector2{2 * PIXELS_PER_UNIT, 0});
    engine.Step();
    Lift(SCREEN_CENTRE);
    Settle();
    ASSERT_FLOAT_EQ(CameraPosition().x, 2);

    CloseMapView();
    engine.Step();
    EXPECT_EQ(CameraPosition(), OnPlayer());
    // With the state back at Invalid nothing of the old map view is kept, and the next opening is
    // centred afresh.
    EXPECT_EQ(follower.currentStateInCamera, GameplayState::Invalid);

    OpenMapView();
    engine.Step();
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH));
    // One line for each opening. The position alone could not show that the centring ran a second
    // time.
    EXPECT_EQ(LinesEqualTo(CentredLog("(0, 0)")), 2u);
}

enum class Missing { Player, GameplayManager };

const char* NameOf(Missing missing) {
    return missing == Missing::Player ? "Player" : "GameplayManager";
}

void PrintTo(Missing missing, std::ostream* out) {
    *out << NameOf(missing);
}

class CameraFollowerBetweenLevels : public CameraFollowerTest,
                                    public ::testing::WithParamInterface<Missing> {};

TEST_P(CameraFollowerBetweenLevels, DoesNothingAndLogsNoError) {
    // The two cases differ: in the first the manager is still there but its player is null, in the
    // second the manager's own object is destroyed.
    if (GetParam() == Missing::Player) {
        gameplay.player = nullptr;
    } else {
        Platform::Destroy(gameplay.GetObject());
    }
    // This frame runs before the game state is entered and the later ones after it, so the
    // follower meets the absence both while inactive and while following.
    engine.Step();
    EnterGame();
    StartDrag(SCREEN_CENTRE);
    DragTo(SCREEN_CENTRE - Vector2{2 * PIXELS_PER_UNIT, 0});
    Settle();
    // The camera is where it was created, so it was neither centred nor panned.
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH));
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Absent, CameraFollowerBetweenLevels,
                         ::testing::Values(Missing::Player, Missing::GameplayManager),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_F(CameraFollowerTest, DisablingTakesOffEveryListenerAndEnablingAddsEachOnce) {
    const auto counts = [this] {
        return std::vector<std::size_t>{
            events.OnGameStateChanged.Count(), TouchInputTranslator::CameraPanningStarted.Count(),
            TouchInputTranslator::CameraPanning.Count(), TouchInputTranslator::CameraPanningEnded.Count()};
    };
    // One each, in the order of the counts above, as the fixture's follower is the only listener
    // on these events.
    const std::vector<std::size_t> one{1, 1, 1, 1};
    const std::vector<std::size_t> none{0, 0, 0, 0};
    EXPECT_EQ(counts(), one);
    EXPECT_TRUE(follower.isCameraFollowerInitialized);

    follower.SetEnabled(false);
    EXPECT_EQ(counts(), none);
    EXPECT_FALSE(follower.isCameraFollowerInitialized);
    // This state would park the camera at (0, 1, -5), so an unchanged position shows that the
    // event was not heard.
    events.OnGameStateChanged.Raise(GameStates::MainMenu);
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, CAMERA_DEPTH)) << "a disabled follower hears nothing";

    follower.SetEnabled(true);
    EXPECT_EQ(counts(), one);
    events.OnGameStateChanged.Raise(GameStates::MainMenu);
    EXPECT_EQ(CameraPosition(), PARKED);
}

TEST_F(CameraFollowerTest, EnabledBeforeTheGameEventsItListensOnceTheyExistWithoutAnError) {
    follower.SetEnabled(false);
    // The follower is disabled beforehand, so it has no listener left on the events that go away
    // here.
    Platform::Destroy(events.GetObject());
    engine.Step();
    follower.SetEnabled(true);
    EXPECT_FALSE(follower.isCameraFollowerInitialized);
    EXPECT_EQ(TouchInputTranslator::CameraPanningStarted.Count(), 1u) << "panning is heard regardless";

    auto& lateEvents = Platform::CreateObject("LateGameEvents").AddComponent<GameEventsManager>();
    // Set by hand, because entering the game state normally turns it on and that event has not
    // been raised. The next frame then finds the new events and adds the listener.
    follower.cameraFollowActive = true;
    engine.Step();
    EXPECT_TRUE(follower.isCameraFollowerInitialized);
    EXPECT_EQ(lateEvents.OnGameStateChanged.Count(), 1u);
    lateEvents.OnGameStateChanged.Raise(GameStates::MainMenu);
    EXPECT_EQ(CameraPosition(), PARKED);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace GameplayTest
