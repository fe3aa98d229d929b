/*
 * Steps an engine frame by frame and checks when coroutine routines resume, in what order, and
 * what ends them. Small coroutines write to a journal, often stamped with the frame number, so one
 * comparison covers order and timing. RoutineTest runs frame 1 in SetUp, so its expected stamps
 * count from there; the delay and fixed-step fixtures own a rig built with the frame length of
 * their case. Later tests take a routine's owner away, or let a step do so itself, and use probes,
 * flags and reference counts to show that the coroutine frame is destroyed and not resumed.
 */
#include "platform/core/Routine.h"

#include "EngineTest.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using CoreTest::Journal;
using CoreTest::Scripted;
using CoreTest::Stamp;
using Platform::Component;
using Platform::CreateObject;
using Platform::Object;
using Platform::Routine;
using Platform::RoutineHandle;
using Platform::Time;
using Platform::Wait;

// Sets its flag when the coroutine frame holding it is destroyed.
struct FrameProbe {
    // Refers to a flag in the test, which has to outlive the coroutine frame.
    bool& destroyed;
    ~FrameProbe() { destroyed = true; }
};

// Goes through the waits one by one, writing "<label>@<frame>" after each.
Routine NoteAfterEach(Journal& journal, std::string label, std::vector<Wait> waits) {
    for (Wait& wait : waits) {
        co_await std::move(wait);
        journal.push_back(Stamp(label));
    }
}

// An ordinary function that hands back the coroutine made by NoteAfterEach. Its own parameters are
// gone by the time the routine resumes, which is harmless because the label and the wait have been
// passed on by value.
Routine NoteAfter(Journal& journal, std::string label, Wait wait) {
    return NoteAfterEach(journal, std::move(label), {std::move(wait)});
}

Routine BeforeAndAfterAWait(Journal& journal, std::string label) {
    journal.push_back(label + " before");
    co_await Wait::NextFrame();
    journal.push_back(label + " after");
}

Routine WithoutAWait(Journal& journal) {
    journal.push_back("nested, no wait");
    // Makes this a coroutine although it never suspends.
    co_return;
}

// The engine's host component has started: frame 1 is over when a test begins.
class RoutineTest : public CoreTest::EngineTest {
protected:
    // Runs after the fixture's members have been built, so the host already exists and gets its
    // Start in this frame.
    void SetUp() override { engine.Step(); }

    bool IsRunning(RoutineHandle handle) { return engine.Routines().IsRunning(handle); }

    Scripted& host = CreateObject("Host").AddComponent<Scripted>();
};

TEST_F(RoutineTest, StartRunsTheBodyUpToTheFirstWaitBeforeReturning) {
    const RoutineHandle handle = host.StartRoutine(BeforeAndAfterAWait(journal, "routine"));
    // No frame has been stepped since the start, so this line was written inside StartRoutine.
    EXPECT_EQ(journal, Journal{"routine before"});
    EXPECT_TRUE(IsRunning(handle));

    engine.Step();
    EXPECT_EQ(journal, (Journal{"routine before", "routine after"}));
    EXPECT_FALSE(IsRunning(handle));
}

// A wait begun in the Update of frame 1, and how many frames later it resumes.
struct DelayCase {
    const char* name;
    Wait wait;
    double frameDelta;
    std::uint64_t framesLater;
};

class WaitDelay : public ::testing::TestWithParam<DelayCase> {
protected:
    // Has to be declared before the host: members are built in order, and CreateObject needs this
    // engine to be current.
    CoreTest::Headless rig{GetParam().frameDelta};
    Scripted& host = CreateObject("Host").AddComponent<Scripted>();
};

TEST_P(WaitDelay, ResumesOnTheFirstFrameTheWaitIsOverAndNeverInTheFrameItBegan) {
    Journal& journal = rig.journal;
    // Starting from inside Update makes the wait begin in the middle of frame 1, which is what
    // shows that it does not end in that same frame.
    host.DuringNextUpdate([&] { host.StartRoutine(NoteAfter(journal, "resumed", GetParam().wait)); });
    rig.engine.Step();
    ASSERT_EQ(Time::FrameCount(), 1u);
    // The bound keeps a wait that never ends from hanging the test; the longest case needs 60
    // frames.
    for (int frame = 0; frame < 200 && journal.empty(); ++frame) {
        rig.engine.Step();
    }
    // The wait began in frame 1, so a delay of 60 frames is expected as "resumed@61". The loop
    // stops at the first line written.
    EXPECT_EQ(journal, Journal{"resumed@" + std::to_string(1 + GetParam().framesLater)});
}

// The count is the number of whole frames needed to cover the delay, and at least one. A quarter
// second at a tenth per frame has reached 0.1, 0.2 and then 0.3, so it takes 3. The condition on
// frame 5 holds 4 frames after frame 1.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitDelay,
    ::testing::Values(
        DelayCase{"ZeroSecondsIsTheNextFrame", Wait::Seconds(0), 1.0 / 60, 1},
        DelayCase{"ADelayShorterThanAFrameStillSkipsTheStartingFrame", Wait::Seconds(0.01), 0.1, 1},
        DelayCase{"TwoFramesOfAFifthReachATenth", Wait::Seconds(0.1), 0.05, 2},
        // Six sixtieths add up to a hair under a tenth in binary; that must not cost a frame.
        DelayCase{"RoundingInTheSumDoesNotCostAFrame", Wait::Seconds(0.1), 1.0 / 60, 6},
        DelayCase{"ADelayBetweenFramesResumesOnTheFrameAfterIt", Wait::Seconds(0.25), 0.1, 3},
        DelayCase{"OneSecondAtSixtyFrames", Wait::Seconds(1), 1.0 / 60, 60},
        DelayCase{"RealSecondsMatchGameSecondsAtScaleOne", Wait::RealSeconds(0.1), 0.05, 2},
        DelayCase{"OneFrame", Wait::NextFrame(), 1.0 / 60, 1},
        DelayCase{"ThreeFrames", Wait::Frames(3), 1.0 / 60, 3},
        DelayCase{"UntilIsFirstTestedOnTheNextFrame", Wait::Until([] { return true; }), 1.0 / 60, 1},
        DelayCase{"UntilResumesOnTheFrameTheConditionHolds",
                  Wait::Until([] { return Time::FrameCount() >= 5; }), 1.0 / 60, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, UnderATimeScaleOfZeroRealSecondsResumeAndGameSecondsWait) {
    Time::SetTimeScale(0);
    host.StartRoutine(NoteAfter(journal, "game", Wait::Seconds(0.1)));
    host.StartRoutine(NoteAfter(journal, "real", Wait::RealSeconds(0.1)));
    StepFrames(120);
    EXPECT_EQ(journal, Journal{"real@7"}); // six sixtieths after frame 1

    // The 120 steps have brought the counter to 121 without moving game time. Six more sixtieths
    // make up the tenth of a second, so the game wait ends in frame 127.
    Time::SetTimeScale(1);
    StepFrames(6);
    EXPECT_EQ(journal, (Journal{"real@7", "game@127"}));
}

// A sleeping window asks when the first clock wait falls due: game seconds stretch with the time scale,
// real seconds do not, and frame or condition waits give no deadline.
TEST_F(RoutineTest, TheFirstClockWaitDueIsTheSoonestOfGameAndRealSeconds) {
    const auto dueAt = [this](double timeScale) { return engine.Routines().SecondsUntilFirstClockWait(timeScale); };
    host.StartRoutine(NoteAfter(journal, "frames", Wait::Frames(100)));
    host.StartRoutine(NoteAfter(journal, "until", Wait::Until([] { return false; })));
    // Two waits are pending, but neither can be expressed as a time, so there is no deadline to
    // report.
    EXPECT_EQ(dueAt(1), std::nullopt);

    host.StartRoutine(NoteAfter(journal, "game", Wait::Seconds(1)));
    host.StartRoutine(NoteAfter(journal, "real", Wait::RealSeconds(2)));
    EXPECT_NEAR(dueAt(1).value(), 1.0, 1e-9);
    EXPECT_NEAR(dueAt(0.25).value(), 2.0, 1e-9); // the game second now takes four real ones
    EXPECT_NEAR(dueAt(0).value(), 2.0, 1e-9);    // stopped game time never falls due

    StepFrames(30); // half a game second has passed
    // The real wait still has about 1.5 seconds to go, so the game wait stays the soonest. The
    // tolerance is wider here because thirty frame times have been added up.
    EXPECT_NEAR(dueAt(1).value(), 0.5, 1e-6);
}

// One frame of `frameDelta` with a fixed step of `fixedDelta` owes `steps` fixed steps.
struct FixedStepCase {
    const char* name;
    double frameDelta;
    double fixedDelta;
    int steps;
};

class FixedStepWait : public ::testing::TestWithParam<FixedStepCase> {
protected:
    void SetUp() override {
        // A first frame with no fixed step at all, so the host has started before the one measured.
        rig.engine.GetClock().fixedDeltaTime = 1e9;
        rig.engine.Step();
        rig.engine.GetClock().fixedDeltaTime = GetParam().fixedDelta;
        // Time carried over from the first frame would count towards the measured one. In the case
        // without a step, 0.01 + 0.01 would reach 0.02 and owe a step.
        rig.engine.GetClock().fixedAccumulator = 0;
    }

    CoreTest::Headless rig{GetParam().frameDelta};
    Scripted& host = CreateObject("Host").AddComponent<Scripted>();
};

// Has no end of its own; it stays suspended between fixed steps until its owner or the engine goes
// away.
Routine NoteEveryFixedStep(Journal& journal) {
    for (;;) {
        co_await Wait::FixedStep();
        journal.push_back("routine");
    }
}

TEST_P(FixedStepWait, ResumesAfterEachFixedUpdateOfTheFrame) {
    Journal& journal = rig.journal;
    host.onFixedUpdate = [&] { journal.push_back("FixedUpdate"); };
    host.StartRoutine(NoteEveryFixedStep(journal));
    rig.engine.Step();

    Journal expected;
    for (int step = 0; step < GetParam().steps; ++step) {
        expected.insert(expected.end(), {"FixedUpdate", "routine"});
    }
    // The routine resumes between the fixed steps, not once after them. A frame of 0.05 with steps
    // of 0.02 owes two, with 0.01 left over, so the two lines alternate twice.
    EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, FixedStepWait,
                         ::testing::Values(FixedStepCase{"NoStepNoResume", 0.01, 0.02, 0},
                                           FixedStepCase{"OneStep", 0.02, 0.02, 1},
                                           FixedStepCase{"TwoSteps", 0.05, 0.02, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    // The wait begins during Update of frame 2, ahead of that frame's LateUpdate, so the routine
    // can still resume in the frame it began waiting.
    host.DuringNextUpdate([&] {
        journal.push_back(Stamp("Update"));
        host.StartRoutine(NoteAfter(journal, "end of frame", Wait::EndOfFrame()));
    });
    host.onLateUpdate = [&] { journal.push_back(Stamp("LateUpdate")); };
    engine.Step();
    EXPECT_EQ(journal, (Journal{"Update@2", "LateUpdate@2", "end of frame@2"}));
}

TEST_F(RoutineTest, AwaitingAHandleResumesInTheFrameTheOtherRoutineEnds) {
    const RoutineHandle worker = host.StartRoutine(NoteAfter(journal, "worker done", Wait::Frames(2)));
    // The handle and journal are parameters, not captures. Parameters are kept in the coroutine
    // frame, whereas captures would live in the temporary lambda, which is gone before the routine
    // resumes.
    host.StartRoutine([](RoutineHandle other, Journal& journal) -> Routine {
        co_await other;
        journal.push_back(Stamp("waiter resumed"));
    }(worker, journal));
    StepFrames(3);
    // The worker waits two frames from frame 1 and ends in frame 3. The waiter follows in the same
    // frame, not one later.
    EXPECT_EQ(journal, (Journal{"worker done@3", "waiter resumed@3"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatHasEndedCarriesOnAtOnce) {
    // The body has no wait, so the routine is already over when StartRoutine returns its handle.
    const RoutineHandle finished = host.StartRoutine(WithoutAWait(journal));
    host.StartRoutine([](RoutineHandle other, Journal& journal) -> Routine {
        co_await other;
        journal.push_back("carried on");
    }(finished, journal));
    EXPECT_EQ(journal, (Journal{"nested, no wait", "carried on"}));
}

Routine AroundANestedRoutine(Journal& journal, bool nestedWaits) {
    journal.push_back("outer before");
    if (nestedWaits) {
        co_await BeforeAndAfterAWait(journal, "nested");
    } else {
        co_await WithoutAWait(journal);
    }
    journal.push_back(Stamp("outer after"));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterOneCarriesOn) {
    const RoutineHandle outer = host.StartRoutine(AroundANestedRoutine(journal, true));
    // The nested body, too, runs up to its first wait inside StartRoutine.
    EXPECT_EQ(journal, (Journal{"outer before", "nested before"}));

    engine.Step();
    // A single step ends the nested routine and carries the outer one on to its own end, both in
    // frame 2.
    EXPECT_EQ(journal, (Journal{"outer before", "nested before", "nested after", "outer after@2"}));
    EXPECT_FALSE(IsRunning(outer));
}

TEST_F(RoutineTest, ANestedRoutineThatNeverWaitsLetsTheOuterOneCarryOnInTheSameStep) {
    const RoutineHandle outer = host.StartRoutine(AroundANestedRoutine(journal, false));
    EXPECT_EQ(journal, (Journal{"outer before", "nested, no wait", "outer after@1"}));
    EXPECT_FALSE(IsRunning(outer));
}

TEST_F(RoutineTest, TheHandleOfAnEndedRoutineDoesNotReachTheRoutineThatReusesItsSlot) {
    const RoutineHandle ended = host.StartRoutine(WithoutAWait(journal));
    const RoutineHandle next = host.StartRoutine(NoteAfter(journal, "next", Wait::NextFrame()));
    // The first routine has ended, so the second may occupy the same slot. Stopping by the old
    // handle must do nothing, or "next" would be lost.
    host.StopRoutine(ended);
    EXPECT_TRUE(IsRunning(next));
    engine.Step();
    EXPECT_EQ(journal, (Journal{"nested, no wait", "next@2"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineAndIsLoggedWithTheOwner) {
    Platform::LogCapture log;
    host.StartRoutine([]() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("the torch went out");
    }());
    // Shares the owner with the throwing routine and needs two frames, so it is still waiting when
    // the exception is thrown in frame 2 and has to go on to frame 3.
    host.StartRoutine(NoteAfterEach(journal, "other", {Wait::NextFrame(), Wait::NextFrame()}));
    StepFrames(2);
    EXPECT_EQ(journal, (Journal{"other@2", "other@3"}));
    // The owner is recognised by the name of its object.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Exception, "Host"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Exception, "the torch went out"));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Four different kinds of wait all fall due in frame 2, so the result shows that the order holds
// across kinds and not just within one.
TEST_F(RoutineTest, RoutinesWaitingSinceTheSameFrameResumeInTheOrderTheyBeganWaiting) {
    host.StartRoutine(NoteAfter(journal, "a", Wait::Seconds(0)));
    host.StartRoutine(NoteAfter(journal, "b", Wait::NextFrame()));
    host.StartRoutine(NoteAfter(journal, "c", Wait::Until([] { return true; })));
    host.StartRoutine(NoteAfter(journal, "d", Wait::RealSeconds(0)));
    engine.Step();
    EXPECT_EQ(journal, (Journal{"a@2", "b@2", "c@2", "d@2"}));
}

TEST_F(RoutineTest, TheOrderIsThatOfTheWaitsNotOfTheStarts) {
    // "early" starts first but begins its second wait in frame 2; "late" has waited since frame 1.
    host.StartRoutine(NoteAfterEach(journal, "early", {Wait::NextFrame(), Wait::NextFrame()}));
    host.StartRoutine(NoteAfter(journal, "late", Wait::Frames(2)));
    StepFrames(2);
    // In frame 3 both are due. "late" comes first because its wait began in frame 1, while the
    // second wait of "early" began in frame 2.
    EXPECT_EQ(journal, (Journal{"early@2", "late@3", "early@3"}));
}

Routine HoldsAProbe(bool& destroyed) {
    FrameProbe probe{destroyed};
    // Far longer than the tests step, so the probe's flag can be set only by destroying the
    // suspended frame.
    co_await Wait::Frames(1000);
}

Routine AwaitsAProbeHolder(bool& destroyed, bool& nestedDestroyed, bool& resumed) {
    FrameProbe probe{destroyed};
    co_await HoldsAProbe(nestedDestroyed);
    // Reached only if the nested routine ends normally, so a set flag would mean that a stopped
    // routine was resumed.
    resumed = true;
}

// Ways the owner of a routine goes away, and how to bring it back (if it can come back).
struct StopCase {
    const char* name;
    std::function<void(Scripted&)> takeAway;
    // Left empty where the owner is destroyed; the test then skips the part that would use the
    // host again.
    std::function<void(Scripted&)> bringBack;
};

class RoutineStop : public CoreTest::EngineTest, public ::testing::WithParamInterface<StopCase> {
protected:
    Object& parent = CreateObject("Parent");
    Scripted& host = CreateObject("Host", &parent).AddComponent<Scripted>();
};

TEST_P(RoutineStop, TakingTheOwnerAwayDestroysItsCoroutineFramesWithoutResumingThem) {
    bool destroyed = false;
    bool nestedDestroyed = false;
    bool resumed = false;
    engine.Step();
    host.StartRoutine(AwaitsAProbeHolder(destroyed, nestedDestroyed, resumed));
    // The outer routine and the nested one it awaits are counted separately.
    ASSERT_EQ(engine.Routines().RunningCount(), 2u);

    GetParam().takeAway(host);
    // Disabling acts at once, but destruction is carried out during a frame, so the checks wait
    // for one step in either case.
    engine.Step();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(nestedDestroyed);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);

    if (GetParam().bringBack) {
        GetParam().bringBack(host);
        // Enabling the owner again must not revive the routine; a stopped routine is gone, not
        // paused.
        StepFrames(3);
        EXPECT_FALSE(resumed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineStop,
    ::testing::Values(
        StopCase{"DisablingTheComponent", [](Scripted& c) { c.SetEnabled(false); },
                 [](Scripted& c) { c.SetEnabled(true); }},
        StopCase{"DeactivatingTheObject", [](Scripted& c) { c.GetObject().SetActive(false); },
                 [](Scripted& c) { c.GetObject().SetActive(true); }},
        StopCase{"DeactivatingTheParent", [](Scripted& c) { c.GetObject().Parent()->SetActive(false); },
                 [](Scripted& c) { c.GetObject().Parent()->SetActive(true); }},
        StopCase{"DestroyingTheComponent", [](Scripted& c) { Platform::Destroy(c); }, nullptr},
        StopCase{"DestroyingTheObject", [](Scripted& c) { Platform::Destroy(c.GetObject()); }, nullptr},
        StopCase{"DestroyingTheParent", [](Scripted& c) { Platform::Destroy(*c.GetObject().Parent()); },
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// What a routine awaits right after its own step has deactivated its owner.
enum class NextWait { Frame, NestedRoutine, EndedRoutine };

Routine DeactivatesItsOwner(Object& owner, NextWait next, Journal& journal) {
    // Called from the routine's own first step, so the engine has to stop a routine that is still
    // running. The code up to the next co_await goes on regardless, and the frame is given up
    // there.
    owner.SetActive(false);
    journal.push_back("ran on to the wait");
    switch (next) {
    case NextWait::Frame:
        co_await Wait::NextFrame();
        break;
    case NextWait::NestedRoutine:
        co_await WithoutAWait(journal);
        break;
    case NextWait::EndedRoutine:
        // A default handle names no routine, so there is nothing to wait for. Even so, the routine
        // must not carry on past this point.
        co_await RoutineHandle{};
        break;
    }
    journal.push_back("resumed");
}

struct NextWaitCase {
    const char* name;
    NextWait next;
};

class SelfDeactivation : public RoutineTest, public ::testing::WithParamInterface<NextWaitCase> {};

TEST_P(SelfDeactivation, AStepThatDeactivatesItsOwnerRunsToItsNextWaitThenNeverResumes) {
    const RoutineHandle handle =
        host.StartRoutine(DeactivatesItsOwner(host.GetObject(), GetParam().next, journal));
    // The lines "nested, no wait" and "resumed" are both absent: the nested routine is not even
    // begun, and an await with nothing to wait for does not let the body continue.
    EXPECT_EQ(journal, Journal{"ran on to the wait"});
    EXPECT_FALSE(IsRunning(handle));

    // With the owner active again, a routine that had merely been suspended would resume within
    // these frames.
    host.GetObject().SetActive(true);
    StepFrames(3);
    EXPECT_EQ(journal, Journal{"ran on to the wait"});
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(NextWaits, SelfDeactivation,
                         ::testing::Values(NextWaitCase{"NextFrame", NextWait::Frame},
                                           NextWaitCase{"NestedRoutine", NextWait::NestedRoutine},
                                           NextWaitCase{"EndedRoutine", NextWait::EndedRoutine}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ARoutineStartedByAHookOfADyingComponentDoesNotOutliveIt) {
    bool resumed = false;
    const auto startOne = [&] {
        host.StartRoutine([](bool& resumed) -> Routine {
            co_await Wait::NextFrame();
            resumed = true;
        }(resumed));
    };
    // Both hooks run while the object is being torn down, one after the other, so a clean-up done
    // once before OnDestroy would miss the second routine.
    host.onDisable = startOne;
    host.onDestroy = startOne;
    // The flag is a local of the test, and the routines refer to it; one that survived its owner
    // would set it in the frames stepped below.
    Platform::Destroy(host.GetObject());
    engine.Step();
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
    StepFrames(2);
    EXPECT_FALSE(resumed);
}

// Starts a routine in Awake, then hides its own object in the same Awake.
class HidesAfterStartingARoutine : public Component {
public:
    explicit HidesAfterStartingARoutine(bool& resumed) : resumed(resumed) {}
    void Awake() override {
        // Runs at once up to the wait, so the routine is already suspended when the next line
        // deactivates the object in the middle of the component's own waking.
        StartRoutine(NoteResumed(resumed));
        GetObject().SetActive(false);
    }

private:
    // Static, so the coroutine refers to the flag alone and not to the component, which may be
    // gone before a resume.
    static Routine NoteResumed(bool& resumed) {
        co_await Wait::NextFrame();
        resumed = true;
    }
    bool& resumed;
};

TEST_F(RoutineTest, ARoutineStartedInAwakeStopsWhenTheSameAwakeDeactivatesTheObject) {
    bool resumed = false;
    // The object is active, so Awake, with both the start and the deactivation in it, runs inside
    // AddComponent.
    CreateObject("Hider").AddComponent<HidesAfterStartingARoutine>(resumed);
    StepFrames(2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Ways a component is not active, for starting routines on it.
struct InactiveCase {
    const char* name;
    // Called from the test body, because creating objects needs the fixture's engine to be
    // current, and the parameters are made before it exists.
    std::function<Component&()> make;
};

class RoutineRefusal : public CoreTest::EngineTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(RoutineRefusal, StartingOnAnInactiveComponentIsRefusedWithAnError) {
    Component& inactive = GetParam().make();
    // Set up after the component has been made, so it captures what the refusal logs and not the
    // preparation.
    Platform::LogCapture log;
    bool ran = false;
    const RoutineHandle handle = inactive.StartRoutine([](bool& ran) -> Routine {
        ran = true;
        co_return;
    }(ran));
    EXPECT_FALSE(handle);
    // A refused routine does not run even the part before its first wait, which an accepted one
    // runs inside StartRoutine.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Sleeper"));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Components, RoutineRefusal,
    ::testing::Values(InactiveCase{"Disabled",
                                   []() -> Component& {
                                       // The objects in these cases that get the component are all
                                       // named Sleeper, the name the test looks for in the logged
                                       // error.
                                       auto& c = CreateObject("Sleeper").AddComponent<Scripted>();
                                       c.SetEnabled(false);
                                       return c;
                                   }},
                      InactiveCase{"OnAnInactiveObject",
                                   []() -> Component& {
                                       Object& o = CreateObject("Sleeper");
                                       o.SetActive(false);
                                       return o.AddComponent<Scripted>();
                                   }},
                      InactiveCase{"UnderAnInactiveParent",
                                   []() -> Component& {
                                       Object& parent = CreateObject("Parent");
                                       parent.SetActive(false);
                                       return CreateObject("Sleeper", &parent).AddComponent<Scripted>();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

Platform::Routine WaitWhileHolding(std::shared_ptr<int> held) {
    // Captures by value, so the condition has its own share of the pointer in addition to the one
    // in the coroutine's parameter.
    const auto released = [held] { return *held > 0; };
    co_await Platform::Wait::Until(released);
}

// Stopping a routine in the middle of a wait destroys its frame; what the condition owns must be
// released exactly once (a double release here once freed a shared object out from under its owner).
TEST_F(RoutineTest, StoppingAWaitingRoutineReleasesWhatItsConditionHoldsOnce) {
    // The value stays 0, so the condition never holds and the routine is still waiting when it is
    // stopped.
    auto held = std::make_shared<int>(0);
    host.StartRoutine(WaitWhileHolding(held));
    engine.Step();
    // Shows that the routine really shares ownership at this point; otherwise the count of 1 below
    // would prove nothing.
    EXPECT_GT(held.use_count(), 1);
    host.SetEnabled(false);
    // The count is back to the test's own share without another frame being stepped. A leaked
    // share would leave it higher, and one released twice would bring it lower.
    EXPECT_EQ(held.use_count(), 1);
}

} // namespace
