/*
 * Feeds touches, keys and drags into the input classes and records what they call back. The touch
 * tests mostly pass lists straight to TrackTouches, one call per step of a gesture, and compare
 * the recorded text. Where the engine's own route matters, raw events are queued on a headless
 * backend and a Step turns them into input. The last tests cover key binds and the choice of one
 * swipe direction from a drag.
 */
#include "framework/managers/InputManager.h"

#include "InputEvents.h"
#include "framework/input/DefaultBinds.h"
#include "framework/input/DragGUIController.h"
#include "framework/managers/DeveloperOptions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace InputTest {
namespace {

using Platform::Touch;
using Platform::TouchPhase;
using Platform::Vector2;
using ::testing::ElementsAre;
using Vog::Managers::InputManager;

Touch At(int finger, TouchPhase phase, Vector2 position) {
    Touch touch;
    touch.fingerId = finger;
    touch.phase = phase;
    touch.position = position;
    return touch;
}

// The touch-controller callbacks, written down as they are heard.
class TouchControllers : public ::testing::Test {
protected:
    // The callbacks capture this and write to heard, which is declared last. That works because
    // the body runs after all members have been built.
    TouchControllers() {
        input.onPositionChangedAction = [this](Vector2 now, Vector2 before) {
            heard.push_back("moved " + Text(now) + " from " + Text(before));
        };
        input.onTouchEventStartedAction = [this](Vector2 at) { heard.push_back("started " + Text(at)); };
        input.onTouchEventEndedAction = [this](Vector2 at) { heard.push_back("ended " + Text(at)); };
    }
    static std::string Text(Vector2 v) {
        // The cast drops any fraction, so positions in these tests are whole numbers; 10.2 and
        // 10.9 would read the same.
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    }
    // One finger: down at `from`, moved to `to`, up there.
    void Gesture(Vector2 from, Vector2 to) {
        // Each call carries the touches of one moment. The finger lifts where it last moved to, so
        // the end adds no move of its own.
        input.TrackTouches({At(0, TouchPhase::Began, from)});
        input.TrackTouches({At(0, TouchPhase::Moved, to)});
        input.TrackTouches({At(0, TouchPhase::Ended, to)});
    }

    // Declared first so that the engine exists when the object is created and is destroyed after
    // the other members.
    Platform::Engine engine;
    InputManager& input = Platform::CreateObject("Input").AddComponent<InputManager>();
    std::vector<std::string> heard;
};

TEST_F(TouchControllers, OnlyAMoveThatChangesXIsReportedWithTheNewAndThePreviousPosition) {
    struct Case {
        const char* what;
        Vector2 from;
        Vector2 to;
        std::vector<std::string> heard;
    };
    // Only x decides. Straight up changes y by 100 and reports no move, while the diagonal and the
    // sideways rows do. In the last two rows x changes by 50, but a start with either coordinate
    // at 0 counts as having no previous position, so no move is heard.
    const std::vector<Case> table{
        {"straight up", {100, 300}, {100, 200}, {"started 100,300", "ended 100,200"}},
        {"diagonal",
         {100, 300},
         {150, 250},
         {"started 100,300", "moved 150,250 from 100,300", "ended 150,250"}},
        {"sideways", {100, 300}, {40, 300}, {"started 100,300", "moved 40,300 from 100,300", "ended 40,300"}},
        // Zero stands for no position yet.
        {"from the left edge", {0, 300}, {50, 300}, {"started 0,300", "ended 50,300"}},
        {"from the top edge", {100, 0}, {150, 50}, {"started 100,0", "ended 150,50"}},
    };
    for (const Case& row : table) {
        // The same manager serves every row, so the record is cleared here, and the check below
        // makes sure no touch is left over for the next row.
        heard.clear();
        Gesture(row.from, row.to);
        EXPECT_EQ(heard, row.heard) << row.what;
        EXPECT_TRUE(input.inputEvents.empty()) << row.what;
    }
}

TEST_F(TouchControllers, AStationaryTouchKeepsItsPositionAndACancelledOneEndsUnheard) {
    input.TrackTouches({At(3, TouchPhase::Began, {10, 10})});
    // The touch claims a new position of 90,90, but a stationary phase must not store it.
    input.TrackTouches({At(3, TouchPhase::Stationary, {90, 90})});
    EXPECT_EQ(input.inputEvents.at(3).lastPos, (Vector2{10, 10}));
    // The cancel still reports the move from the stored 10,10 to 20,20, which also proves that
    // 90,90 was ignored. No "ended" follows, yet the entry is removed.
    input.TrackTouches({At(3, TouchPhase::Canceled, {20, 20})});
    EXPECT_THAT(heard, ElementsAre("started 10,10", "moved 20,20 from 10,10"));
    EXPECT_TRUE(input.inputEvents.empty());
}

TEST_F(TouchControllers, TouchesBeyondTheFourthAreNeverReported) {
    std::vector<Touch> began;
    // Fingers 0 to 4 start together at x 10 to 14, so the recorded text tells which finger was
    // reported.
    for (int finger = 0; finger < 5; ++finger) {
        began.push_back(At(finger, TouchPhase::Began, {10.0f + static_cast<float>(finger), 10}));
    }
    input.TrackTouches(began);
    std::vector<Touch> ended;
    for (int finger = 0; finger < 5; ++finger) {
        ended.push_back(At(finger, TouchPhase::Ended, {50.0f + static_cast<float>(finger), 60}));
    }
    input.TrackTouches(ended);
    // Both counts must be 4: a finger that was turned away at its start may not be heard at its
    // end either.
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& s) { return s.starts_with("started"); }),
              4);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& s) { return s.starts_with("ended"); }),
              4);
    // The counts alone would also hold if another finger had been dropped. This pins it to the
    // fifth, which began at 14,10.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "started 14,10"), 0);
}

TEST_F(TouchControllers, BehindAnInputFilterOnlyATouchThatPressedTheFilterIsReported) {
    input.InputFilterEnabled = true;
    Gesture({100, 100}, {200, 200});
    EXPECT_TRUE(heard.empty()) << "a touch beside the filter";
    // Marks the filter as pressed, as the test has no real filter to press. The gesture is the
    // same as before, so this flag alone makes the difference. It serves one touch: the end resets
    // it, and the next needs a new press.
    input.InputFilterClick = true;
    Gesture({100, 100}, {200, 200});
    EXPECT_THAT(heard, ElementsAre("started 100,100", "moved 200,200 from 100,100", "ended 200,200"));
    EXPECT_FALSE(input.InputFilterClick) << "its end clears the press";
}

TEST(InputManager, TheTouchStepRunsOnlyWhileTouchControllersAreOn) {
    // The engine holds a pointer to the backend, so the backend is declared first and destroyed
    // last.
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine running{&backend};
    InputManager& manager = Platform::CreateObject("Input").AddComponent<InputManager>();
    int started = 0;
    manager.onTouchEventStartedAction = [&started](Vector2) { ++started; };
    Platform::RawInputEvent down;
    down.kind = Platform::RawInputEvent::Kind::PointerDown;
    down.position = {30, 40};
    backend.Queue(down);
    // The press reaches the engine while touch controllers are off, so no start may be counted for
    // it.
    running.Step();
    EXPECT_EQ(started, 0);
    manager.TouchControllersEnabled = true;
    // Copied before the finger id below is changed, so this lifts the first finger while the new
    // press belongs to finger 1. The count of 1 is then the second finger's start alone.
    Platform::RawInputEvent up = down;
    up.kind = Platform::RawInputEvent::Kind::PointerUp;
    backend.Queue(up);
    down.fingerId = 1;
    backend.Queue(down);
    running.Step();
    EXPECT_EQ(started, 1);
}

// ---- binds ------------------------------------------------------------------------------------

TEST(DefaultBinds, ActionsOnOneTestKeyAllRunInTheOrderAdded) {
    Vog::Input::DefaultBinds binds;
    binds.PrepareBinds();
    // TestBinds returns an optional. The ASSERT stops the test before the lines below dereference
    // it.
    ASSERT_TRUE(binds.TestBinds().has_value());
    EXPECT_TRUE(binds.TestBinds()->contains(Platform::Key::BackQuote)) << "the console toggle";
    std::vector<int> ran;
    binds.AddTestBind(Platform::Key::F1, [&ran] { ran.push_back(1); });
    binds.AddTestBind(Platform::Key::F1, [&ran] { ran.push_back(2); });
    binds.AddTestBind(Platform::Key::F2, [&ran] { ran.push_back(3); });

    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    backend.Queue(KeyDown(Platform::Key::F1));
    // The queued key becomes readable input with this step; the Trigger calls then look at the
    // state of that same frame.
    engine.Step();
    binds.TriggerBinds(engine.GetInput());
    EXPECT_TRUE(ran.empty()) << "the plain binds hold none of them";
    binds.TriggerTestBinds(engine.GetInput());
    EXPECT_THAT(ran, ElementsAre(1, 2));
    binds.RemoveTestBind(Platform::Key::F1);
    // F9 was not bound, and removing it must do nothing.
    binds.RemoveTestBind(Platform::Key::F9);
    // No step has run since the first trigger, so F1 still counts as pressed. The unchanged record
    // therefore shows that the bind is gone, not that the key was released.
    binds.TriggerTestBinds(engine.GetInput());
    EXPECT_THAT(ran, ElementsAre(1, 2));
    // F2 was added above and not removed, so its absence afterwards comes from the reload, which
    // brings back the default test binds alone.
    binds.ReloadBinds();
    EXPECT_FALSE(binds.TestBinds()->contains(Platform::Key::F2));
    EXPECT_TRUE(binds.TestBinds()->contains(Platform::Key::BackQuote));
}

// ---- swipes -----------------------------------------------------------------------------------

TEST(DragGUIController, ADragFiresAtMostOneSwipeAndSidewaysWins) {
    struct Case {
        const char* what;
        Vector2 end; // from a press in the middle of a 1000 x 2000 screen
        const char* fired;
    };
    // Distances count as a share of the screen, with y growing downwards. The first row is 250 of
    // 1000 left and 600 of 2000 down: both are long enough, and left wins. The last is 19 % right
    // and 9 % down, and nothing fires. A sideways 15 % is too short while an upward 15 % is
    // enough, so the two axes have different thresholds.
    const std::vector<Case> table{
        {"25 % left and 30 % down", {250, 1600}, "left"},
        {"15 % left and 5 % up", {350, 900}, ""},
        {"25 % right", {750, 1000}, "right"},
        {"30 % down", {500, 1600}, "down"},
        {"15 % up", {500, 700}, "up"},
        {"just under both thresholds", {690, 1180}, ""},
    };
    Platform::Engine engine;
    auto& drag = Platform::CreateObject("Swipes").AddComponent<Vog::Input::DragGUIController>();
    // The handlers append instead of assigning, so two swipes from one drag would show up as
    // "leftdown" and fail.
    std::string fired;
    drag.onDragLeft.Add([&fired] { fired += "left"; });
    drag.onDragRight.Add([&fired] { fired += "right"; });
    drag.onDragUp.Add([&fired] { fired += "up"; });
    drag.onDragDown.Add([&fired] { fired += "down"; });
    for (const Case& row : table) {
        fired.clear();
        drag.Swipe({500, 1000}, row.end, {1000, 2000});
        EXPECT_EQ(fired, row.fired) << row.what;
    }
}

} // namespace
} // namespace InputTest
