/*
 * Plays scripted finger input into the touch tracker, one engine frame at a time, and checks which
 * gesture events it raises, in which order, and what its queries answer. A parameterised case
 * queues a frame's input, steps the engine once, compares the journal with the expected names and
 * finally reads the tracker's state. The query tests step by hand and read distances, positions
 * and hit objects. Events and state are static, so the fixture resets them around a test.
 */
#include "framework/input/TouchInputSystem.h"

#include "TouchTest.h"
#include "platform/physics/BoxCollider2D.h"

#include <gtest/gtest.h>
#include <ostream>

namespace TouchTest {
namespace {

using Vog::Input::TouchInputSystem;
using State = TouchInputSystem::InputState;

constexpr Vector2 P{100, 100};
constexpr Vector2 Q{300, 600};
constexpr Vector2 R{400, 700};

struct TrackingCase {
    const char* name;
    Script script;
    State stateAfter;
    bool active = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TrackingCase; failures then print the case name instead of raw bytes.
void PrintTo(const TrackingCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

using TouchQueries = TouchFixture;

class TouchTracking : public TouchFixture, public ::testing::WithParamInterface<TrackingCase> {
protected:
    TouchTracking() {
        Hear(TouchInputSystem::OnSingleTouchStart, "OnSingleTouchStart");
        Hear(TouchInputSystem::OnMove, "OnMove");
        Hear(TouchInputSystem::OnTouchHold, "OnTouchHold");
        Hear(TouchInputSystem::OnTap, "OnTap");
        Hear(TouchInputSystem::OnTouchEnded, "OnTouchEnded");
        Hear(TouchInputSystem::OnDoubleTouchStart, "OnDoubleTouchStart");
        Hear(TouchInputSystem::OnDoubleTouch, "OnDoubleTouch");
        Hear(TouchInputSystem::OnDoubleTouchEnd, "OnDoubleTouchEnd");
        Hear(TouchInputSystem::OnTouchLost, "OnTouchLost");
    }
};

TEST_P(TouchTracking, HearsTheGesturesOfEachFrame) {
    TouchInputSystem::SetActiveTouchInput(GetParam().active);
    Play(GetParam().script);
    EXPECT_EQ(TouchInputSystem::State(), GetParam().stateAfter);
}

// Held past the platform's tap time (half a second): seven frames of a tenth.
Script LongPress() {
    Script script{{{Down(P)}, {"OnSingleTouchStart"}}};
    // A held frame without input is heard as one OnTouchHold. The lift comes 0.7 seconds after the
    // press, too late for OnTap, so OnTouchEnded stands alone.
    script.insert(script.end(), 6, Frame{{}, {"OnTouchHold"}});
    script.push_back({{Up(P)}, {"OnTouchEnded"}});
    return script;
}

const Platform::AppFocusEvent FOCUS_LOST{false};

// The dead zone is measured from where the finger went down: (3, 4) is exactly 5 pixels away and
// silent, while going on from there to (5.1, 0) is a step of only about 4.5 pixels and is heard. A
// cancelled finger gets one more quiet frame and is reported lost on the second frame after the
// cancel. When one finger of a double touch lifts, that frame only ends the double touch; the
// remaining finger starts a single one a frame later.
INSTANTIATE_TEST_SUITE_P(
    TouchGestures, TouchTracking,
    ::testing::Values(
        TrackingCase{"MovesWithinTheDeadZoneAreSilent",
                     {{{Down(P)}, {"OnSingleTouchStart"}},
                      {{Move(P + Vector2{5, 0})}, {}},
                      {{Move(P + Vector2{3, 4})}, {}},
                      {{Move(P + Vector2{5.1f, 0})}, {"OnMove"}},
                      {{Move(P + Vector2{0, 5.1f})}, {"OnMove"}},
                      {{}, {"OnTouchHold"}}},
                     State::Touch},
        TrackingCase{"TapEndsInTheFrameTheFingerLifts",
                     {{{Down(P)}, {"OnSingleTouchStart"}}, {{Up(P)}, {"OnTap", "OnTouchEnded"}}, {{}, {}}},
                     State::NoTouch},
        TrackingCase{"LongPressOnlyEnds", LongPress(), State::NoTouch},
        TrackingCase{
            "ThirdFingerLosesTheTouchOnTheNextFrame",
            {{{Down(P)}, {"OnSingleTouchStart"}}, {{Down(Q, 1), Down(R, 2)}, {}}, {{}, {"OnTouchLost"}}},
            State::NoTouch},
        TrackingCase{"FocusLossLosesTheTouch",
                     {{{Down(P)}, {"OnSingleTouchStart"}}, {{FOCUS_LOST}, {"OnTouchLost"}}},
                     State::NoTouch},
        TrackingCase{
            "VanishedFingerIsLost",
            {{{Down(P)}, {"OnSingleTouchStart"}}, {{Cancel(P)}, {}}, {{}, {}}, {{}, {"OnTouchLost"}}},
            State::NoTouch},
        TrackingCase{"SecondFingerTurnsTheTouchDoubleWithoutEndingIt",
                     {{{Down(P)}, {"OnSingleTouchStart"}},
                      {{Down(Q, 1)}, {"OnDoubleTouchStart"}},
                      {{Move(R, 1)}, {"OnDoubleTouch"}}},
                     State::DoubleTouch},
        TrackingCase{"FingerLeftOfADoubleTouchStartsASingleOneNextFrame",
                     {{{Down(P), Down(Q, 1)}, {"OnDoubleTouchStart"}},
                      {{Up(Q, 1)}, {"OnDoubleTouchEnd"}},
                      {{}, {"OnSingleTouchStart"}}},
                     State::Touch},
        TrackingCase{"InactiveTrackingHearsNothing",
                     {{{Down(P)}, {}},
                      {{Move(Q)}, {}},
                      {{}, {}},
                      {{Up(Q)}, {}},
                      {{Down(P), Down(Q, 1)}, {}},
                      {{Up(P), Up(Q, 1)}, {}}},
                     State::NoTouch,
                     false}),
    [](const ::testing::TestParamInfo<TrackingCase>& info) { return std::string(info.param.name); });

TEST_F(TouchQueries, DoubleTouchDistanceIsMeasuredInScreenFractions) {
    // The screen is 540 by 960 pixels: 540 across gives 1, and 480 up gives 0.5. The start
    // distance keeps the value from the frame the second finger landed.
    Step({Down({0, 0}), Down({540, 0}, 1)});
    EXPECT_FLOAT_EQ(TouchInputSystem::StartDoubleTouchDistance(), 1);
    Step({Move({0, 480}, 1)});
    EXPECT_FLOAT_EQ(TouchInputSystem::StartDoubleTouchDistance(), 1);
    EXPECT_FLOAT_EQ(TouchInputSystem::DoubleTouchDistance(), 0.5f);
}

TEST_F(TouchQueries, SingleTouchStartIsPlacedInFrontOfTheWorld) {
    camera.GetObject().SetPosition({2, 3, 0});
    // At 96 pixels a unit the finger is one unit right of the camera: x is 2 + 1 = 3, y stays 3,
    // and z comes out as -1.
    Step({Down(CENTRE + Vector2{96, 0})});
    EXPECT_EQ(TouchInputSystem::StartTouchWSPosition(), (Platform::Vector3{3, 3, -1}));
}

TEST_F(TouchQueries, RaycastNamesOnlyTheObjectOfTheColliderHit) {
    // The lid sits on the crate's right half and, coming later in the hierarchy, is hit first there.
    Platform::Object& lid = Platform::CreateObject("Lid", &crate);
    lid.transform.localPosition = {0.5f, 0, 0};
    lid.AddComponent<Platform::BoxCollider2D>();
    struct Probe {
        Vector2 at;
        Platform::Object* hit;
    };
    // In world units these are 0.5 right of the crate's middle, the lid's own centre, and 0.625
    // left of it, clear of the lid.
    const Vector2 onLid = CENTRE + Vector2{48, 0};
    const Vector2 onCrateOnly = CENTRE - Vector2{60, 0};
    for (const Probe& probe : {Probe{onLid, &lid}, Probe{onCrateOnly, &crate}, Probe{EMPTY, nullptr}}) {
        Platform::Touch touch;
        touch.position = probe.at;
        EXPECT_EQ(TouchInputSystem::RaycastObject2D(probe.at), probe.hit) << probe.at.x;
        // A hit on the lid does not count for the crate, although the crate is its parent.
        EXPECT_EQ(TouchInputSystem::IsPointerOverThisObject(touch, crate), probe.hit == &crate) << probe.at.x;
        EXPECT_EQ(TouchInputSystem::IsPointerOverThisObject(touch, lid), probe.hit == &lid) << probe.at.x;
    }
}

} // namespace
} // namespace TouchTest
