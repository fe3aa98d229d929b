/*
 * Feeds raw pointer, key and text events to the backend, steps the engine, and checks what the
 * input system reports for that frame. Fingers, taps and keys are covered by tables of cases, each
 * played frame by frame through the same fixture. The tables pin down a difference between the
 * two: a finger shows one phase a frame, so a release may be held back to the next, while a key
 * can report going down and up in the same frame.
 */
#include "platform/input/Input.h"

#include "../core/EngineTest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Platform::Key;
using Platform::RawInputEvent;
using Platform::Touch;
using Platform::TouchPhase;
using Platform::Vector2;
using Kind = RawInputEvent::Kind;

// Builds an event for finger 0, the one the phase and tap tables follow. Tests with several
// fingers spell their events out in full.
RawInputEvent Pointer(Kind kind, Vector2 at) {
    return {kind, 0, at, Key::Unknown, {}};
}
RawInputEvent Down(Vector2 at) {
    return Pointer(Kind::PointerDown, at);
}
RawInputEvent Move(Vector2 at) {
    return Pointer(Kind::PointerMove, at);
}
RawInputEvent Up(Vector2 at) {
    return Pointer(Kind::PointerUp, at);
}
RawInputEvent Cancel(Vector2 at) {
    return Pointer(Kind::PointerCancel, at);
}
RawInputEvent KeyEvent(Kind kind, Key key) {
    return {kind, 0, {}, key, {}};
}
std::string_view PhaseName(TouchPhase phase) {
    return Platform::EnumNames<TouchPhase>::ToString(phase);
}

class InputTest : public CoreTest::EngineTest {
protected:
    // Read-only on purpose of type: tests that change the input state go through engine.GetInput()
    // instead.
    const Platform::Input& Input() { return engine.GetInput(); }

    // Queues everything first and then runs exactly one frame, so all the events given arrive
    // together. An empty list is a frame in which nothing happens.
    void StepWith(const std::vector<RawInputEvent>& events) {
        for (const RawInputEvent& event : events) {
            backend.Queue(event);
        }
        engine.Step();
    }
};

// The events queued before a frame, and finger 0 once that frame has run (no phase: no finger).
struct FingerFrame {
    std::vector<RawInputEvent> queued;
    // Empty means that the finger must be gone, in which case the position beside it is not
    // compared.
    std::optional<TouchPhase> phase;
    Vector2 position;
};

struct FingerCase {
    const char* name;
    std::vector<FingerFrame> frames;
};

class FingerPhases : public InputTest, public ::testing::WithParamInterface<FingerCase> {};

// State carries over from frame to frame, so each row depends on the rows before it.
TEST_P(FingerPhases, FollowTheQueuedEventsFrameByFrame) {
    const auto& frames = GetParam().frames;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        // Counted from one, so a failure names the row as a reader would count it in the table.
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        StepWith(frames[frame].queued);
        const Touch* touch = Input().FindTouch(0);
        if (!frames[frame].phase) {
            EXPECT_EQ(touch, nullptr);
            continue;
        }
        ASSERT_NE(touch, nullptr);
        // Compared by name so that a failure prints words rather than raw values.
        EXPECT_EQ(PhaseName(touch->phase), PhaseName(*frames[frame].phase));
        EXPECT_EQ(touch->position, frames[frame].position);
    }
}

// A finger shows its press for a whole frame before it may end. With a press, a release and a
// second press queued at once, frame 1 shows Began at (1, 1), frame 2 Ended at (1, 1) and frame 3
// Began at (7, 7). Whatever is queued behind a held-back release waits with it, which is why a
// later move to (200, 200) does not shift the position of the click.
INSTANTIATE_TEST_SUITE_P(
    Events, FingerPhases,
    ::testing::Values(
        FingerCase{"PressHoldMoveRelease",
                   {{{Down({10, 20})}, TouchPhase::Began, {10, 20}},
                    {{}, TouchPhase::Stationary, {10, 20}},
                    {{Move({15, 20})}, TouchPhase::Moved, {15, 20}},
                    {{}, TouchPhase::Stationary, {15, 20}},
                    {{Up({15, 20})}, TouchPhase::Ended, {15, 20}},
                    {{}, std::nullopt, {}}}},
        FingerCase{"PressAndReleaseInOneFrameShowBothPhases",
                   {{{Down({5, 5}), Up({5, 5})}, TouchPhase::Began, {5, 5}},
                    {{}, TouchPhase::Ended, {5, 5}},
                    {{}, std::nullopt, {}}}},
        FingerCase{"AMoveInThePressFrameKeepsItBegan",
                   {{{Down({0, 0}), Move({3, 4})}, TouchPhase::Began, {3, 4}},
                    {{}, TouchPhase::Stationary, {3, 4}}}},
        FingerCase{"ACancelEndsTheFinger",
                   {{{Down({1, 1})}, TouchPhase::Began, {1, 1}},
                    {{Cancel({1, 1})}, TouchPhase::Canceled, {1, 1}},
                    {{}, std::nullopt, {}}}},
        // The mouse keeps moving after a quick click; the press must still show where it happened.
        FingerCase{"EventsBehindADeferredReleaseKeepTheirOrder",
                   {{{Down({10, 10}), Up({10, 10}), Move({200, 200})}, TouchPhase::Began, {10, 10}},
                    {{}, TouchPhase::Ended, {10, 10}},
                    {{}, std::nullopt, {}}}},
        FingerCase{"ASecondPressInTheSameFrameBeginsAfterTheRelease",
                   {{{Down({1, 1}), Up({1, 1}), Down({7, 7})}, TouchPhase::Began, {1, 1}},
                    {{}, TouchPhase::Ended, {1, 1}},
                    {{}, TouchPhase::Began, {7, 7}},
                    {{}, TouchPhase::Stationary, {7, 7}}}},
        FingerCase{"AFingerNeverSeenGoingDownIsIgnored", {{{Move({5, 5}), Up({5, 5})}, std::nullopt, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, DeltaIsTheMovementSinceTheLastFrame) {
    StepWith({Down({0, 0})});
    StepWith({Move({1, 0}), Move({4, 2})});
    // Two moves in one frame add up: from (0, 0) by way of (1, 0) to (4, 2) gives (4, 2), not the
    // last hop of (3, 2).
    EXPECT_EQ(Input().FindTouch(0)->deltaPosition, (Vector2{4, 2}));
    // A frame without events brings the delta back to zero, while the start position stays where
    // the press was.
    StepWith({});
    EXPECT_EQ(Input().FindTouch(0)->deltaPosition, (Vector2{0, 0}));
    EXPECT_EQ(Input().FindTouch(0)->startPosition, (Vector2{0, 0}));
}

TEST_F(InputTest, FingersAreTrackedApart) {
    StepWith({{Kind::PointerDown, 1, {10, 10}, Key::Unknown, {}},
              {Kind::PointerDown, 2, {50, 50}, Key::Unknown, {}}});
    StepWith({{Kind::PointerUp, 1, {10, 10}, Key::Unknown, {}},
              {Kind::PointerMove, 2, {60, 50}, Key::Unknown, {}}});
    // The lifted finger still counts in the frame that shows it as ended, and is dropped one frame
    // later.
    ASSERT_EQ(Input().TouchCount(), 2u);
    EXPECT_EQ(PhaseName(Input().FindTouch(1)->phase), "Ended");
    EXPECT_EQ(PhaseName(Input().FindTouch(2)->phase), "Moved");
    StepWith({});
    EXPECT_EQ(Input().TouchCount(), 1u);
    EXPECT_EQ(Input().FindTouch(1), nullptr);
}

// A press at (100, 100), held for some frames while moving along a path, then released.
struct TapCase {
    const char* name;
    // Frames stepped between the press frame and the release frame, so the release comes
    // heldFrames + 1 frames after the press.
    int heldFrames;
    // One position for each held frame, from the first on. When the path is shorter, the finger
    // rests for the remaining frames.
    std::vector<Vector2> path;
    Vector2 release;
    bool isTap;
};

class TapRecognition : public InputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRecognition, IsAShortPressThatStaysNearWhereItWentDown) {
    const TapCase& tap = GetParam();
    StepWith({Down({100, 100})});
    for (int frame = 0; frame < tap.heldFrames; ++frame) {
        const std::size_t step = static_cast<std::size_t>(frame);
        // With three held frames and one path point, the first frame carries the move and the
        // other two carry no event.
        StepWith(step < tap.path.size() ? std::vector{Move(tap.path[step])} : std::vector<RawInputEvent>{});
    }
    StepWith({Up(tap.release)});
    const Touch* touch = Input().FindTouch(0);
    ASSERT_NE(touch, nullptr);
    // Makes sure that the tap flag is read in the frame of the release, before the finger is
    // dropped.
    ASSERT_EQ(PhaseName(touch->phase), "Ended");
    EXPECT_EQ(touch->isTap, tap.isTap);
}

// Both limits are inclusive. With 29 held frames the release comes 30 frames after the press,
// exactly 0.5 s, and is a tap; with 30 it comes after 31 and is not. Likewise 16 pixels pass and
// 17 do not. The wobble goes to (104, 103), which is 5 pixels from the start, while the drag gets
// 80 pixels away and is ruled out even though it is released at the start.
INSTANTIATE_TEST_SUITE_P(Presses, TapRecognition,
                         ::testing::Values(TapCase{"ShortAndStill", 1, {}, {100, 100}, true},
                                           TapCase{"ShortWithAWobble", 3, {{104, 103}}, {105, 100}, true},
                                           TapCase{"HeldTooLong", 40, {}, {100, 100}, false},
                                           // A tap is released within half a second (thirty frames
                                           // of 1/60 s) and 16 pixels of where it went down.
                                           TapCase{"ReleasedAtHalfASecond", 29, {}, {100, 100}, true},
                                           TapCase{"HeldAFrameTooLong", 30, {}, {100, 100}, false},
                                           TapCase{"Released16PixelsAway", 1, {}, {116, 100}, true},
                                           TapCase{"Released17PixelsAway", 1, {}, {100, 117}, false},
                                           TapCase{"ReleasedFarAway", 1, {}, {130, 100}, false},
                                           // A drag that returns to its start is a drag, not a tap.
                                           TapCase{"DraggedAwayAndBack", 2, {{180, 100}}, {100, 100}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The events queued before a frame, and what the key reads once that frame has run.
struct KeyFrame {
    std::vector<RawInputEvent> queued;
    // True only in the frame in which the key went down.
    bool down;
    // The state at the end of the frame, so it is false when the release arrived in that same
    // frame.
    bool held;
    bool up;
};

struct KeyCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

class KeyStates : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyStates, DownAndUpLastOneFrameAndHeldLastsUntilRelease) {
    const auto& frames = GetParam().frames;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        StepWith(frames[frame].queued);
        EXPECT_EQ(Input().GetKeyDown(Key::Escape), frames[frame].down);
        EXPECT_EQ(Input().GetKey(Key::Escape), frames[frame].held);
        EXPECT_EQ(Input().GetKeyUp(Key::Escape), frames[frame].up);
        // Guards against one key's events leaking into the state of another.
        EXPECT_FALSE(Input().GetKey(Key::Return)) << "other keys are untouched";
    }
}

// The second case differs from a finger's: press and release in one frame are both reported at
// once, with held already false, and the frame after is blank.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStates,
    ::testing::Values(
        KeyCase{"PressHoldRelease",
                {{{KeyEvent(Kind::KeyDown, Key::Escape)}, true, true, false},
                 {{}, false, true, false},
                 {{}, false, true, false},
                 {{KeyEvent(Kind::KeyUp, Key::Escape)}, false, false, true},
                 {{}, false, false, false}}},
        KeyCase{
            "PressAndReleaseInOneFrame",
            {{{KeyEvent(Kind::KeyDown, Key::Escape), KeyEvent(Kind::KeyUp, Key::Escape)}, true, false, true},
             {{}, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TypedTextLastsOneFrame) {
    // Two text events in one frame are joined in the order they were queued.
    StepWith({{Kind::Text, 0, {}, Key::Unknown, "ab"}, {Kind::Text, 0, {}, Key::Unknown, "c"}});
    EXPECT_EQ(Input().TextTyped(), "abc");
    StepWith({});
    EXPECT_EQ(Input().TextTyped(), "");
}

TEST_F(InputTest, ResettingTouchesDropsFingersAndTheirPendingEvents) {
    // Leaves the finger in its Began frame with the release still waiting for the next one, so the
    // reset has both to clear.
    StepWith({Down({5, 5}), Up({5, 5})});
    engine.GetInput().ResetTouches();
    EXPECT_EQ(Input().TouchCount(), 0u);
    // If the waiting release had survived the reset, this is the frame in which it would be
    // handled.
    StepWith({});
    EXPECT_EQ(Input().TouchCount(), 0u) << "the release held back for this frame went with the finger";
}

TEST_F(InputTest, WithTouchSwitchedOffPointersAreIgnoredButKeysStillArrive) {
    engine.GetInput().touchSupportEnabled = false;
    // Both events go into the same frame, so the switch must filter by kind of event and not drop
    // the whole queue.
    StepWith({Down({5, 5}), KeyEvent(Kind::KeyDown, Key::Space)});
    EXPECT_EQ(Input().TouchCount(), 0u);
    EXPECT_TRUE(Input().GetKeyDown(Key::Space));
}

} // namespace
