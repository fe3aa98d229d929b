/*
 * Checks when component hooks run and in what order, from creation through disabling, enabling and
 * activation of whole subtrees. Recorders write their hooks into the fixture's journal, and the
 * tests compare it both right after a call and after stepping frames. This separates the hooks
 * that run inside the call (Awake, OnEnable, OnDisable) from those that wait for a frame (Start,
 * Update, LateUpdate). Several tests do not clear the journal between checks, so later
 * expectations repeat the earlier lines.
 */
#include "EngineTest.h"

#include <functional>
#include <string>

namespace {

using CoreTest::Journal;
using CoreTest::Recorder;
using CoreTest::Scripted;
using Platform::CreateObject;
using Platform::Object;

using LifecycleTest = CoreTest::EngineTest;

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAndEnablesInsideTheCall) {
    Recorder& recorder = CreateObject("Object").AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
    EXPECT_FALSE(recorder.HasStarted());

    engine.Step();
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Where an object sits that starts out inactive in the hierarchy.
struct InactiveCase {
    const char* name;
    // Builds any ancestors the case needs and returns the object to switch off and on. It is a
    // function because objects can be created only once the test's engine exists, which is later
    // than the parameters are made.
    std::function<Object&(Object& holder)> inactiveAncestor;
};

class InactiveAtFirst : public LifecycleTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(InactiveAtFirst, NothingRunsUntilTheObjectIsActivated) {
    Object& holder = CreateObject("Holder");
    Object& switched = GetParam().inactiveAncestor(holder);
    switched.SetActive(false);
    // The component is added while its object is inactive in the hierarchy, so even Awake is held
    // back until the activation below.
    holder.AddComponent<Recorder>(journal, "r");
    StepFrames(2);
    EXPECT_TRUE(journal.empty());

    switched.SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    engine.Step();
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(Hierarchy, InactiveAtFirst,
                         ::testing::Values(InactiveCase{"ItselfInactive",
                                                        [](Object& holder) -> Object& { return holder; }},
                                           InactiveCase{"UnderAnInactiveGrandparent",
                                                        [](Object& holder) -> Object& {
                                                            Object& grandparent = CreateObject("Grandparent");
                                                            Object& parent =
                                                                CreateObject("Parent", &grandparent);
                                                            // The holder keeps its own active flag; it is
                                                            // inactive only through the grandparent, two levels
                                                            // up.
                                                            holder.SetParent(&parent);
                                                            return grandparent;
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets a value in Awake that another component's Start reads.
class Writer : public Recorder {
public:
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        value = 42;
    }
    int value = 0;
};

class Reader : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        const Writer* writer = Platform::FindObjectOfType<Writer>();
        // The -1 tells a writer that was not found apart from one whose Awake had not yet set the
        // value.
        seen = writer ? writer->value : -1;
    }
    int seen = 0;
};

TEST_F(LifecycleTest, StartRunsAfterEveryAwakeOfItsFrameAndBeforeAnyUpdate) {
    Scripted& spawner = CreateObject("Spawner").AddComponent<Scripted>();
    Reader* reader = nullptr;
    spawner.DuringNextUpdate([&] {
        // The reader is made first on purpose: its Start also runs first, so it can see 42 only if
        // the writer's Awake ran before any Start.
        reader = &CreateObject("Reader").AddComponent<Reader>(journal, "reader");
        CreateObject("Writer").AddComponent<Writer>(journal, "writer");
    });
    engine.Step();
    // Made during Update: no Start, Update or LateUpdate in the frame they were born.
    EXPECT_EQ(journal, (Journal{"reader.Awake", "reader.OnEnable", "writer.Awake", "writer.OnEnable"}));

    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, (Journal{"reader.Start", "writer.Start", "reader.Update", "writer.Update",
                                "reader.LateUpdate", "writer.LateUpdate"}));
    // Stops here if the spawner's action never ran, since the next line goes through the pointer.
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, 42);
}

TEST_F(LifecycleTest, DisablingAndEnablingRunTheirHooksButStartOnlyOnce) {
    Recorder& recorder = CreateObject("Object").AddComponent<Recorder>(journal, "r");
    engine.Step();
    journal.clear();

    recorder.SetEnabled(false);
    engine.Step();
    recorder.SetEnabled(true);
    engine.Step();
    // The frame spent disabled adds nothing between OnDisable and OnEnable, and there is no second
    // Start.
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Recorder& recorder = CreateObject("Object").AddComponent<Recorder>(journal, "r");
    recorder.SetEnabled(false);
    StepFrames(2);
    recorder.SetEnabled(true);
    StepFrames(2);
    // OnEnable and OnDisable have run before any frame, and the two frames stepped while disabled
    // add no lines. Start was still owed, so it comes in the first frame after enabling; the
    // second such frame adds just Update and LateUpdate.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                                "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesTheComponentsOfItsWholeSubtree) {
    Object& parent = CreateObject("Parent");
    parent.AddComponent<Recorder>(journal, "parent");
    CreateObject("Child", &parent).AddComponent<Recorder>(journal, "child");
    Object& hidden = CreateObject("Hidden", &parent);
    // Switched off by its own flag before it gets a component. Its recorder therefore never wakes,
    // and toggling the parent must not wake it either.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(journal, "hidden");
    engine.Step();
    journal.clear();

    parent.SetActive(false);
    // No frame is stepped in between, so the hooks must have run inside SetActive, parent before
    // child.
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}));
}

// Hides the object above it as soon as it wakes, the way a panel closes itself at load.
class HidesItsParentOnAwake : public Recorder {
public:
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        GetObject().Parent()->SetActive(false);
    }
};

TEST_F(LifecycleTest, AnAwakeThatDeactivatesAnAncestorStopsTheRestOfTheSubtreeWaking) {
    Object& panel = CreateObject("Panel");
    // Kept inactive while the tree is built, so that the first Awake runs during the activation
    // below, with the whole subtree in place.
    panel.SetActive(false);
    Object& content = CreateObject("Content", &panel);
    content.AddComponent<HidesItsParentOnAwake>(journal, "hider");
    content.AddComponent<Recorder>(journal, "sibling");
    CreateObject("Item", &content).AddComponent<Recorder>(journal, "item");
    CreateObject("Footer", &panel).AddComponent<Recorder>(journal, "footer");

    panel.SetActive(true);
    // The hider is the first component to wake and switches the panel off from within. It does not
    // reach its own OnEnable, and the sibling, item and footer do not wake.
    EXPECT_EQ(journal, Journal{"hider.Awake"});
    EXPECT_FALSE(panel.ActiveSelf());

    journal.clear();
    panel.SetActive(true);
    // The hider has already had its Awake, so it is only enabled and does not hide the panel
    // again. The components that were skipped now get both hooks, in tree order.
    EXPECT_EQ(journal, (Journal{"hider.OnEnable", "sibling.Awake", "sibling.OnEnable", "item.Awake",
                                "item.OnEnable", "footer.Awake", "footer.OnEnable"}));
}

} // namespace
