/*
 * Checks how ComponentWrapper runs routines under string ids and how its helpers delay or repeat
 * work. Routines are coroutines that write to a journal or a list of frame numbers, and the tests
 * move time on by stepping the engine frame by frame. The first half covers the life of an id: it
 * is taken at the start and freed when the routine ends, is stopped, or the component is disabled.
 * The second half is a table of helpers, each with the frames on which its work must run.
 */
#include "framework/managers/ComponentWrapper.h"

#include "ManagersTest.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/services/Json.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::CreateObject;
using Platform::Routine;
using Platform::Time;
using Platform::Wait;
using Vog::Managers::ComponentWrapper;
using Frames = std::vector<std::uint64_t>;
using Journal = std::vector<std::string>;

// Counts the calls to the enable hook. The first one comes when the component is created on its
// active object, so a test that disables and enables once ends at 2.
class Host : public ComponentWrapper {
public:
    void AfterEnable() override { ++afterEnableCount; }
    int afterEnableCount = 0;
};

// The note is taken by value so that the coroutine owns a copy across its wait; a reference to the
// caller's temporary string would dangle by then. The journal is a reference and must outlive the
// routine.
Routine NoteAfterFrames(Journal& journal, std::string note, int frames) {
    co_await Wait::Frames(frames);
    journal.push_back(note);
}

// Ends without waiting, so it is over within the call that starts it. The co_return is what makes
// this function a coroutine.
Routine NoteAtOnce(Journal& journal, std::string note) {
    journal.push_back(note);
    co_return;
}

// Frame 1 is over when a test begins, so every wait starts between two frames.
class ComponentWrapperTest : public ManagersTest::ManagersTest {
protected:
    void SetUp() override { engine.Step(); }

    // Asks the engine's scheduler directly, as a check that does not depend on the host's own
    // table of ids.
    bool IsRunning(Platform::RoutineHandle handle) { return engine.Routines().IsRunning(handle); }

    Host& host = CreateObject("Host").AddComponent<Host>();
    Journal journal;
};

TEST_F(ComponentWrapperTest, TryStartRoutineRefusesAnIdThatIsStillRunningAndFreesItWhenTheRoutineEnds) {
    EXPECT_TRUE(host.TryStartRoutine("walk", NoteAfterFrames(journal, "first walk ended", 2)));
    // The refused routine must not run at all, not even its first step; its note is missing from
    // the journal below.
    EXPECT_FALSE(host.TryStartRoutine("walk", NoteAtOnce(journal, "second walk ran")));
    EXPECT_TRUE(host.TryStartRoutine("talk", NoteAfterFrames(journal, "talk ended", 5)));
    EXPECT_TRUE(host.IsRoutineRunning("walk"));
    EXPECT_TRUE(IsRunning(host.GetRunningRoutine("walk")));

    // Two frames end the walk, which waits for 2, while the talk waits for 5 and still holds its
    // id.
    engine.Step();
    engine.Step();
    EXPECT_EQ(journal, Journal{"first walk ended"});
    EXPECT_FALSE(host.IsRoutineRunning("walk"));
    // A free id gives a handle that tests as false.
    EXPECT_FALSE(host.GetRunningRoutine("walk"));
    EXPECT_TRUE(host.IsRoutineRunning("talk"));

    EXPECT_TRUE(host.TryStartRoutine("walk", NoteAtOnce(journal, "second walk ran")));
    EXPECT_EQ(journal, (Journal{"first walk ended", "second walk ran"}));
}

TEST_F(ComponentWrapperTest, ARoutineThatEndsBeforeItsFirstWaitLeavesItsIdFree) {
    // The result says that the routine was started, not that it is still running: it is true here
    // although the routine has already ended.
    EXPECT_TRUE(host.TryStartRoutine("blink", NoteAtOnce(journal, "blinked")));
    EXPECT_FALSE(host.IsRoutineRunning("blink"));
    EXPECT_TRUE(host.TryStartRoutine("blink", NoteAtOnce(journal, "blinked again")));
    EXPECT_EQ(journal, (Journal{"blinked", "blinked again"}));
}

// The id is taken before the routine's first step runs, so that step already sees it held: a routine
// that checks or restarts its own id at once, or stops it, behaves as it would a frame later.
Routine AskForItsOwnIdAtOnce(Host& host, Journal& journal) {
    journal.push_back(host.IsRoutineRunning("walk") ? "own id taken" : "own id free");
    // Asking for the id it holds itself is refused like any other request, so the second routine
    // leaves no note.
    const bool again = host.TryStartRoutine("walk", NoteAtOnce(journal, "second walk ran"));
    journal.push_back(again ? "restart accepted" : "restart refused");
    co_await Wait::NextFrame();
    journal.push_back("walk ended");
}

Routine StopItsOwnIdAtOnce(Host& host, Journal& journal) {
    // The stop comes from inside the running step. That step still goes on to its wait, but the
    // routine is not resumed afterwards, so the note below must not appear.
    host.TryStopRoutine("walk");
    co_await Wait::NextFrame();
    journal.push_back("walk went on after being stopped");
}

TEST_F(ComponentWrapperTest, ARoutinesFirstStepFindsItsIdAlreadyTaken) {
    EXPECT_TRUE(host.TryStartRoutine("walk", AskForItsOwnIdAtOnce(host, journal)));
    EXPECT_EQ(journal, (Journal{"own id taken", "restart refused"}));
    EXPECT_TRUE(host.IsRoutineRunning("walk"));

    engine.Step();
    EXPECT_EQ(journal, (Journal{"own id taken", "restart refused", "walk ended"}));
    EXPECT_FALSE(host.IsRoutineRunning("walk"));
}

TEST_F(ComponentWrapperTest, ARoutineThatStopsItsOwnIdInItsFirstStepEndsAndFreesIt) {
    EXPECT_TRUE(host.TryStartRoutine("walk", StopItsOwnIdAtOnce(host, journal)));
    EXPECT_FALSE(host.IsRoutineRunning("walk"));
    engine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(host.TryStartRoutine("walk", NoteAtOnce(journal, "walk again")));
}

TEST_F(ComponentWrapperTest, EnablingAgainForgetsEveryIdAndRunsAfterEnable) {
    ASSERT_TRUE(host.TryStartRoutine("walk", NoteAfterFrames(journal, "first walk ended", 1)));
    host.Enable(false);
    EXPECT_FALSE(host.IsRoutineRunning("walk")) << "disabling stopped it";
    // The id can be used again at once, and only the second walk leaves a note, so the routine
    // stopped by disabling does not come back with the component.
    host.Enable(true);

    EXPECT_EQ(host.afterEnableCount, 2);
    EXPECT_TRUE(host.TryStartRoutine("walk", NoteAfterFrames(journal, "second walk ended", 1)));
    engine.Step();
    EXPECT_EQ(journal, Journal{"second walk ended"});
}

TEST_F(ComponentWrapperTest, TryStopRoutineStopsTheRoutineItselfAndForgetsItsId) {
    ASSERT_TRUE(host.TryStartRoutine("walk", NoteAfterFrames(journal, "walk ended", 1)));
    host.TryStopRoutine("walk");
    // Stopping an id that holds no routine is allowed and leaves the test's other results
    // unchanged.
    host.TryStopRoutine("never started");

    EXPECT_FALSE(host.IsRoutineRunning("walk"));
    engine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(host.TryStartRoutine("walk", NoteAtOnce(journal, "walk again")));
}

TEST_F(ComponentWrapperTest, StopAllRunningRoutinesLogsAndStopsEachId) {
    ASSERT_TRUE(host.TryStartRoutine("walk", NoteAfterFrames(journal, "walk ended", 1)));
    ASSERT_TRUE(host.TryStartRoutine("talk", NoteAfterFrames(journal, "talk ended", 1)));
    // Started without an id, so the host has nothing to find it by when it stops its routines. It
    // ends by itself after one frame, which is why it is no longer running at the end.
    const Platform::RoutineHandle untracked =
        host.StartRoutine(NoteAfterFrames(journal, "untracked ended", 1));

    host.StopAllRunningRoutines();
    engine.Step();

    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Stop cId: walk"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Stop cId: talk"));
    EXPECT_EQ(journal, Journal{"untracked ended"}) << "only routines started under an id are stopped";
    EXPECT_FALSE(IsRunning(untracked));
}

TEST_F(ComponentWrapperTest, AnInactiveComponentRefusesToStartARoutine) {
    host.Enable(false);

    // A refusal takes no id and does not run the routine's first step, which would otherwise have
    // left a note at once.
    EXPECT_FALSE(host.TryStartRoutine("walk", NoteAtOnce(journal, "walked")));
    EXPECT_FALSE(host.IsRoutineRunning("walk"));
    EXPECT_TRUE(journal.empty());
}

// Each helper notes the frame numbers at which its action ran; the routine variants note twice, a
// frame apart, so running the routine to its end shows.
struct HelperCase {
    // One row of the table: the name becomes part of the test name, the time scale is set before
    // the start function runs, and the expected frames cover the whole run up to frame 14.
    const char* name;
    double timeScale;
    std::function<void(Host&, Frames&)> start;
    Frames expected;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const HelperCase& row, std::ostream* out) {
    *out << row.name;
}

void Note(Frames& frames) {
    frames.push_back(Time::FrameCount());
}

// An animator whose "attack" clip lasts 0.3 seconds.
const Platform::Animator& Figure() {
    // Each call creates a new object, so rows do not share an animator. The component belongs to
    // its object, which lets the function return a reference.
    auto& figure = CreateObject("Figure").AddComponent<Platform::Animator>();
    figure.runtimeAnimatorController = Platform::AnimatorController::Read(
        Platform::Json::parse(R"({"name": "Figure", "clips": [{"name": "idle", "length": 1},
                                                              {"name": "attack", "length": 0.3}]})"),
        "figure");
    return figure;
}

Routine NoteTwice(Frames& frames) {
    Note(frames);
    co_await Wait::NextFrame();
    Note(frames);
}

class RoutineHelpers : public ComponentWrapperTest, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(RoutineHelpers, RunTheirStepOnTheFramesTheirWaitEnds) {
    const HelperCase& row = GetParam();
    engine.GetClock().timeScale = row.timeScale;
    Frames noted;
    // The frame list is passed by reference down to the lambdas. Their [&f] therefore refers to
    // this local, which lives through all the steps below, and not to a parameter that is gone
    // once start returns.
    row.start(host, noted);

    // SetUp has finished frame 1, so this plays frames 2 to 14. That is long enough to show
    // several repeats and any extra run that should not happen.
    for (int frame = 2; frame <= 14; ++frame) {
        engine.Step();
    }

    EXPECT_EQ(noted, row.expected);
}

HelperCase Case(const char* name, double timeScale, std::function<void(Host&, Frames&)> start,
                Frames expected) {
    return {name, timeScale, std::move(start), std::move(expected)};
}

// Waits begin after frame 1 and a frame lasts 0.1 seconds, so a delay of 0.3 ends on frame 4. A
// repeating action adds three frames each time: 4, 7, 10, 13. A repeating routine that needs a
// second frame ends on 5, so its next run starts on 8 and the one after on 12. At time scale zero,
// game time stands still and those rows expect no frames, while real-time delays still end on 4.
INSTANTIATE_TEST_SUITE_P(
    ComponentWrapper, RoutineHelpers,
    ::testing::Values(
        Case("AfterOneFrameAction", 1,
             [](Host& h, Frames& f) { h.StartRoutineAfterOneFrame([&f] { Note(f); }); }, {2}),
        Case("AfterOneFrameRoutine", 1, [](Host& h, Frames& f) { h.StartRoutineAfterOneFrame(NoteTwice(f)); },
             {2, 3}),
        // 0.3f is a hair above 0.3 seconds: three frames of 0.1 must still do.
        Case("DelayedActionGameTime", 1,
             [](Host& h, Frames& f) { h.StartDelayedRoutine([&f] { Note(f); }, 0.3f, false); }, {4}),
        Case("DelayedActionGameTimeStandsStillAtTimeScaleZero", 0,
             [](Host& h, Frames& f) { h.StartDelayedRoutine([&f] { Note(f); }, 0.3f, false); }, {}),
        Case("DelayedActionRealTimeGoesOnAtTimeScaleZero", 0,
             [](Host& h, Frames& f) { h.StartDelayedRoutine([&f] { Note(f); }, 0.3f, true); }, {4}),
        Case("DelayedRoutineGameTime", 1,
             [](Host& h, Frames& f) { h.StartDelayedRoutine(NoteTwice(f), 0.3f, false); }, {4, 5}),
        Case("DelayedRoutineRealTimeAtTimeScaleZero", 0,
             [](Host& h, Frames& f) { h.StartDelayedRoutine(NoteTwice(f), 0.3f, true); }, {4, 5}),
        Case("RepeatingAction", 1,
             [](Host& h, Frames& f) { h.StartRepeatingRoutine([&f] { Note(f); }, 0.3f); }, {4, 7, 10, 13}),
        // The next interval begins once the routine has run to its end.
        Case("RepeatingRoutine", 1,
             [](Host& h, Frames& f) { h.StartRepeatingRoutine([&f] { return NoteTwice(f); }, 0.3f); },
             {4, 5, 8, 9, 12, 13}),
        Case("RepeatingOnGameTimeStandsStillAtTimeScaleZero", 0,
             [](Host& h, Frames& f) { h.StartRepeatingRoutine([&f] { Note(f); }, 0.3f); }, {}),
        Case("AfterClipLengthGameTime", 1,
             [](Host& h, Frames& f) {
                 // The "attack" clip lasts 0.3 seconds, so this must match the plain delay of the
                 // same length; the last argument selects game time.
                 h.InvokeActionDelayedByAnimationClipLength(
                     Figure(), "attack", [&f] { Note(f); }, false);
             },
             {4}),
        Case("AfterClipLengthRealTimeAtTimeScaleZero", 0,
             [](Host& h, Frames& f) {
                 // With the last argument true the wait uses real time and ends on frame 4 even
                 // though the time scale is zero.
                 h.InvokeActionDelayedByAnimationClipLength(
                     Figure(), "attack", [&f] { Note(f); }, true);
             },
             {4}),
        Case("WhenConditionFirstHolds", 1,
             [](Host& h, Frames& f) {
                 // The action runs on the very frame on which the condition first holds. A
                 // condition that holds from the start still waits for the next frame, so the row
                 // after this one expects 2 and not 1.
                 h.StartRoutineWhen([&f] { Note(f); }, [] { return Time::FrameCount() >= 5; });
             },
             {5}),
        Case("WhenConditionAlreadyHolds", 1,
             [](Host& h, Frames& f) { h.StartRoutineWhen([&f] { Note(f); }, [] { return true; }); }, {2})),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentWrapperTest, AClipTheFigureLacksIsLoggedAndTheActionStillRunsNextFrame) {
    Frames noted;
    // A missing clip counts as no delay beyond the next frame. Both calls are made after frame 1,
    // so both actions note frame 2, and a caller waiting for its action is not left hanging.
    host.InvokeActionDelayedByAnimationClipLength(Figure(), "dance", [&noted] { Note(noted); });
    const auto& bare = CreateObject("Bare").AddComponent<Platform::Animator>();
    host.InvokeActionDelayedByAnimationClipLength(bare, "attack", [&noted] { Note(noted); });
    engine.Step();

    EXPECT_TRUE(LoggedError("Clip dance not found on Figure"));
    EXPECT_TRUE(LoggedError("Clip attack not found on Bare")) << "no controller, no clips";
    EXPECT_EQ(noted, (Frames{2, 2}));
}

} // namespace
