/*
 * Checks when destroyed objects and components really go and which hooks they get on the way.
 * Destroy only asks for the teardown: the target runs through the rest of the frame, and at its
 * end gets OnDisable, then OnDestroy, after which each Ref to it turns false. Recorders write
 * their hooks to a shared journal, which tests clear just before the frame they care about. The
 * cases cover children, lone components, repeated requests, requests made during teardown, and
 * targets that were inactive or disabled.
 */
#include "EngineTest.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace {

using CoreTest::Journal;
using CoreTest::Recorder;
using CoreTest::Scripted;
using Platform::CreateObject;
using Platform::Object;
using Platform::Ref;
using Platform::Routine;
using Platform::Wait;

using DestroyTest = CoreTest::EngineTest;

TEST_F(DestroyTest, AnObjectDestroyedInUpdateLivesThroughTheRestOfTheFrame) {
    // Created before the doomed object so that it updates first; "doomed.Update" in the journal
    // then proves that the object still ran after being destroyed.
    Scripted& killer = CreateObject("Killer").AddComponent<Scripted>();
    Object& doomed = CreateObject("Doomed");
    Recorder& doomedRecorder = doomed.AddComponent<Recorder>(journal, "doomed");
    Object& child = CreateObject("Child", &doomed);
    Recorder& childRecorder = child.AddComponent<Recorder>(journal, "child");
    engine.Step();

    const Ref<Object> doomedRef = doomed;
    const Ref<Recorder> doomedComponentRef = doomedRecorder;
    const Ref<Object> childRef = child;
    const Ref<Recorder> childComponentRef = childRecorder;
    // Looks the object up by name and also tests the references to parent, child and both
    // components, so losing any one of them early shows in the journal.
    const auto stillThere = [&] {
        return engine.FindObject("Doomed") == &doomed && doomedRef && doomedComponentRef && childRef &&
               childComponentRef;
    };
    killer.DuringNextUpdate([&] {
        Platform::Destroy(doomed);
        // The coroutine's lambda captures nothing and takes what it needs as parameters. Captures
        // would live in the temporary lambda, which is gone when the routine resumes at the end of
        // the frame, whereas parameters are kept in the coroutine's own frame.
        killer.StartRoutine([](Journal& journal, std::function<bool()> stillThere) -> Routine {
            co_await Wait::EndOfFrame();
            journal.push_back(stillThere() ? "end of frame: still there" : "end of frame: gone");
        }(journal, stillThere));
    });
    killer.onLateUpdate = [&] {
        journal.push_back(stillThere() ? "LateUpdate: still there" : "LateUpdate: gone");
    };
    journal.clear();
    engine.Step();

    // End-of-frame routines run before the teardown. The parent then gets both its hooks before
    // the child gets any.
    EXPECT_EQ(journal,
              (Journal{"doomed.Update", "child.Update", "LateUpdate: still there", "doomed.LateUpdate",
                       "child.LateUpdate", "end of frame: still there", "doomed.OnDisable",
                       "doomed.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(doomedComponentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComponentRef);
    EXPECT_EQ(engine.FindObject("Doomed", true), nullptr);
    EXPECT_EQ(engine.FindObject("Child", true), nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentAloneLeavesItsObjectAndSiblingsRunning) {
    Object& object = CreateObject("Object");
    Recorder& doomed = object.AddComponent<Recorder>(journal, "doomed");
    const Ref<Recorder> siblingRef = object.AddComponent<Recorder>(journal, "sibling");
    engine.Step();
    const Ref<Recorder> doomedRef = doomed;
    const Ref<Object> objectRef = object;

    Platform::Destroy(doomed);
    journal.clear();
    // The first frame still updates the doomed component and then tears it down; the second shows
    // the sibling running alone.
    StepFrames(2);

    EXPECT_EQ(journal,
              (Journal{"doomed.Update", "sibling.Update", "doomed.LateUpdate", "sibling.LateUpdate",
                       "doomed.OnDisable", "doomed.OnDestroy", "sibling.Update", "sibling.LateUpdate"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(siblingRef);
    EXPECT_EQ(object.Components().size(), 1u);
}

// Ways to ask for the same teardown more than once in a frame.
struct RepeatCase {
    const char* name;
    std::function<void(Object&, Recorder&)> destroy;
};

class RepeatedDestroy : public DestroyTest, public ::testing::WithParamInterface<RepeatCase> {};

// The requests come before the first step, so the recorder still gets Start and one full frame,
// followed by a single OnDisable and OnDestroy however often and in whatever order it was asked
// for.
TEST_P(RepeatedDestroy, TearsDownOnce) {
    Object& object = CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "recorder");
    journal.clear();
    GetParam().destroy(object, recorder);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"recorder.Start", "recorder.Update", "recorder.LateUpdate",
                                "recorder.OnDisable", "recorder.OnDestroy"}));
}

INSTANTIATE_TEST_SUITE_P(Requests, RepeatedDestroy,
                         ::testing::Values(RepeatCase{"ObjectTwice",
                                                      [](Object& o, Recorder&) {
                                                          Platform::Destroy(o);
                                                          Platform::Destroy(o);
                                                      }},
                                           RepeatCase{"ComponentTwice",
                                                      [](Object&, Recorder& r) {
                                                          Platform::Destroy(r);
                                                          Platform::Destroy(r);
                                                      }},
                                           RepeatCase{"ComponentThenObject",
                                                      [](Object& o, Recorder& r) {
                                                          Platform::Destroy(r);
                                                          Platform::Destroy(o);
                                                      }},
                                           RepeatCase{"ObjectThenComponent",
                                                      [](Object& o, Recorder& r) {
                                                          Platform::Destroy(o);
                                                          Platform::Destroy(r);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes another object down with it.
class DestroysAnotherOnDestroy : public Recorder {
public:
    DestroysAnotherOnDestroy(Journal& journal, Object& other) : Recorder(journal, "first"), other(other) {}
    void OnDestroy() override {
        // The base writes "first.OnDestroy" to the journal before the other object is asked to go,
        // which keeps the expected order readable.
        Recorder::OnDestroy();
        if (other) {
            Platform::Destroy(*other);
        }
    }

private:
    // A Ref and not a plain reference, so that OnDestroy can tell whether the other object has
    // already gone.
    Ref<Object> other;
};

// The request for the second object arrives while the first is being torn down. The teardown has
// to go on until no requests are left; taking only those known at its start would leave the second
// object alive for another frame.
TEST_F(DestroyTest, AnObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
    Object& second = CreateObject("Second");
    second.AddComponent<Recorder>(journal, "second");
    CreateObject("First").AddComponent<DestroysAnotherOnDestroy>(journal, second);
    const Ref<Object> secondRef = second;
    engine.Step();

    Platform::Destroy(*engine.FindObject("First"));
    journal.clear();
    engine.Step();
    EXPECT_EQ(journal,
              (Journal{"second.Update", "first.Update", "second.LateUpdate", "first.LateUpdate",
                       "first.OnDisable", "first.OnDestroy", "second.OnDisable", "second.OnDestroy"}));
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(engine.FindObject("First", true), nullptr);
}

TEST_F(DestroyTest, AnObjectThatNeverWokeGoesWithoutHooks) {
    Object& sleeper = CreateObject("Sleeper");
    // Deactivated before the recorder is added, so the recorder never wakes. The journal is not
    // cleared in this test, so its being empty means that no hook ran at all.
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(journal, "sleeper");
    const Ref<Object> sleeperRef = sleeper;
    Platform::Destroy(sleeper);
    engine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sleeperRef);
}

TEST_F(DestroyTest, ADisabledComponentGetsOnDestroyButNoSecondOnDisable) {
    Object& object = CreateObject("Object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "recorder");
    // Disabling runs OnDisable straight away, and clearing the journal below drops that entry. A
    // second one during teardown would therefore stand out.
    recorder.SetEnabled(false);
    Platform::Destroy(object);
    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, Journal{"recorder.OnDestroy"});
}

} // namespace
