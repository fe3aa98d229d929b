/*
 * Drives scene loading through a real engine and checks the order of what happens, as lines in a
 * shared journal. Registered build functions create objects whose recorders write to that journal,
 * and the scene events add their own lines, so one comparison covers building, waking, announcing
 * and tearing down. Loads are asked for either at once or spread over frames, and the frame number
 * stamped on some lines shows when each step ran. Tests that care only about a later phase clear
 * the journal first.
 */
#include "platform/core/Scene.h"

#include "EngineTest.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using CoreTest::Journal;
using CoreTest::Recorder;
using CoreTest::Scripted;
using CoreTest::Stamp;
using Platform::AsyncOperation;
using Platform::LoadSceneMode;
using Platform::Object;
using Platform::Ref;
using Platform::Scene;

class SceneTest : public CoreTest::EngineTest {
protected:
    Platform::SceneManager& Scenes() { return engine.Scenes(); }

    // Call this before the first load whose events matter, since handlers hear only what is raised
    // after they are added. Loads are stamped with the frame and unloads are not, so expected
    // lines read "loaded Attic@0" but "unloaded Cellar".
    void JournalSceneEvents() {
        Scenes().sceneLoaded.Add(
            [this](Scene& scene, LoadSceneMode) { journal.push_back(Stamp("loaded " + scene.Name())); });
        Scenes().sceneUnloaded.Add(
            [this](const std::string& name) { journal.push_back("unloaded " + name); });
    }

    // A one-step scene holding one object with a recorder labelled like the object.
    void RegisterRoom(const std::string& name, const std::string& objectName) {
        // The object name is captured by value because the build function is kept and runs at load
        // time, after this method has returned.
        Scenes().Register(name, [this, objectName](Scene& scene) {
            scene.CreateObject(objectName).AddComponent<Recorder>(journal, objectName);
        });
    }
};

// The load here is synchronous and no frame is stepped, hence the @0. The guard is asked about
// itself inside the build, so the first two journal lines must come before its Awake.
TEST_F(SceneTest, ObjectsOfABuildWakeOnlyOnceItIsDoneAndCanBeFoundBeforeThat) {
    JournalSceneEvents();
    Scenes().Register("Hall", [this](Scene& scene) {
        Recorder& guard = scene.CreateObject("Guard").AddComponent<Recorder>(journal, "guard");
        journal.push_back(guard.HasAwoken() ? "awake during the build" : "asleep during the build");
        journal.push_back(engine.FindObjectOfType<Recorder>() == &guard ? "found" : "not found");
        Object& locked = scene.CreateObject("Locked");
        // Switched off before the recorder is added. The expected journal has no "locked" line at
        // all: waking the scene passes over inactive objects.
        locked.SetActive(false);
        locked.AddComponent<Recorder>(journal, "locked");
    });
    Scene* hall = Scenes().Load("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->IsLoaded());
    EXPECT_EQ(journal, (Journal{"asleep during the build", "found", "guard.Awake", "guard.OnEnable",
                                "loaded Hall@0"}));
}

// Reads the other manager's instance in Awake, as managers do while their scene loads.
class Registry : public Platform::Component {};
class Lookup : public Platform::Component {
public:
    void Awake() override {
        Registry* registry = Platform::FindObjectOfType<Registry>();
        found = registry;
        foundAwake = registry && registry->HasAwoken();
    }
    Ref<Registry> found;
    // Starts true so that the test's check for false passes only if Awake really ran and found a
    // registry still asleep.
    bool foundAwake = true;
};

// The lookup is created first and so wakes first, at a moment when the registry exists but has not
// had its turn. By the end of the load both are awake.
TEST_F(SceneTest, AManagerFindsAnotherThatHasNotWokenYetWhileItsSceneLoads) {
    Registry* registry = nullptr;
    Lookup* lookup = nullptr;
    Scenes().Register("Managers", [&](Scene& scene) {
        lookup = &scene.CreateObject("Lookup").AddComponent<Lookup>();
        registry = &scene.CreateObject("Registry").AddComponent<Registry>();
    });
    Scenes().Load("Managers");
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->found, registry);
    EXPECT_FALSE(lookup->foundAwake);
    EXPECT_TRUE(registry->HasAwoken());
}

TEST_F(SceneTest, AnAsyncLoadBuildsAStepAFrameThenWakesTheSceneAndAnnouncesIt) {
    JournalSceneEvents();
    const auto step = [this](std::string name) {
        // The name is copied into the returned function, as the parameter is gone by the time the
        // step is run.
        return [this, name](Scene& scene) {
            journal.push_back(Stamp("build " + name));
            scene.CreateObject(name).AddComponent<Recorder>(journal, name);
        };
    };
    Scenes().Register("Crypt", {step("first"), step("second"), step("third")});
    // Asked for between frames, so the first step runs in the very next frame, frame 1. The scene
    // can already be looked up by name before that.
    const std::shared_ptr<const AsyncOperation> operation = Scenes().LoadAsync("Crypt");
    Scene* crypt = Scenes().GetScene("Crypt");
    ASSERT_NE(crypt, nullptr);

    // Holds the value before any frame and then one after each, four in all, so progress[2] is the
    // reading after the second step of three.
    std::vector<float> progress{operation->progress};
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(operation->isDone);
        EXPECT_TRUE(crypt->IsBuilding());
        {
            // A fresh capture for each frame, so that every refusal has to log its own error
            // naming the scene.
            Platform::LogCapture log;
            EXPECT_FALSE(Scenes().SetActiveScene(*crypt));
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Crypt"));
        }
        engine.Step();
        progress.push_back(operation->progress);
    }
    // The third step, the waking of all three objects in creation order and the loaded event share
    // frame 3. Nothing wakes in frames 1 and 2, although objects exist by then.
    EXPECT_EQ(journal, (Journal{"build first@1", "build second@2", "build third@3", "first.Awake",
                                "first.OnEnable", "second.Awake", "second.OnEnable", "third.Awake",
                                "third.OnEnable", "loaded Crypt@3"}));
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(crypt->IsLoaded());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Sorted alone would allow a repeated value; finding no equal neighbours as well makes the
    // rise strict.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end())
        << "every step shows progress";
    EXPECT_LT(progress[2], 1.0f) << "no full bar before the scene is awake";
    EXPECT_EQ(progress.back(), 1.0f);

    EXPECT_TRUE(Scenes().SetActiveScene(*crypt));
    // The new object names no scene and lands in the active one, which shows that the switch took
    // effect.
    EXPECT_EQ(&Platform::CreateObject("Newcomer").GetScene(), crypt);
}

// The host asks in frame 1, so Outer builds in frames 2 and 3. Its first step asks for Inner in
// frame 2, which therefore starts in frame 3, after Outer's second step, without waiting for a
// further frame.
TEST_F(SceneTest, ALoadAskedForDuringAFrameBeginsOnTheNextFrameEvenFromABuildStep) {
    Scenes().Register("Inner", [this](Scene&) { journal.push_back(Stamp("inner")); });
    Scenes().Register("Outer", {[this](Scene&) {
                                    journal.push_back(Stamp("outer 1"));
                                    Scenes().LoadAsync("Inner");
                                },
                                [this](Scene&) { journal.push_back(Stamp("outer 2")); }});
    Scripted& host = Platform::CreateObject("Host").AddComponent<Scripted>();
    std::shared_ptr<const AsyncOperation> outer;
    host.DuringNextUpdate([&] { outer = Scenes().LoadAsync("Outer"); });
    StepFrames(3);
    EXPECT_EQ(journal, (Journal{"outer 1@2", "outer 2@3", "inner@3"}));
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->isDone);
    ASSERT_NE(Scenes().GetScene("Inner"), nullptr);
    EXPECT_TRUE(Scenes().GetScene("Inner")->IsLoaded());
}

TEST_F(SceneTest, UnloadingTearsTheSceneDownAndHandsTheActiveRoleOn) {
    JournalSceneEvents();
    RegisterRoom("Cellar", "rat");
    RegisterRoom("Attic", "bat");
    Scene* cellar = Scenes().Load("Cellar");
    Scenes().Load("Attic");
    // The first scene loaded stays active when a second is added, so unloading Cellar below takes
    // away the active one.
    ASSERT_EQ(&Scenes().ActiveScene(), cellar);
    const Ref<Object> rat = engine.FindObject("rat");
    engine.Step();
    journal.clear();

    EXPECT_TRUE(Scenes().Unload("Cellar"));
    // No frame is stepped after the unload: disabling, destroying and the event have all happened
    // when it returns, in that order.
    EXPECT_EQ(journal, (Journal{"rat.OnDisable", "rat.OnDestroy", "unloaded Cellar"}));
    // The reference was taken while the object lived and now tests as empty.
    EXPECT_FALSE(rat);
    EXPECT_EQ(Scenes().GetScene("Cellar"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Attic");
}

// The old scene's teardown lines must all come before the new object's Awake, so objects of the
// two scenes are never awake together.
TEST_F(SceneTest, ASingleLoadUnloadsEveryOtherSceneFirst) {
    JournalSceneEvents();
    RegisterRoom("Cellar", "rat");
    RegisterRoom("Attic", "bat");
    Scenes().Load("Cellar");
    journal.clear();

    Scenes().Load("Attic", LoadSceneMode::Single);
    EXPECT_EQ(journal, (Journal{"rat.OnDisable", "rat.OnDestroy", "unloaded Cellar", "bat.Awake",
                                "bat.OnEnable", "loaded Attic@0"}));
    EXPECT_EQ(Scenes().SceneCount(), 1u);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Attic");
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithAnErrorBothWays) {
    Platform::LogCapture log;
    EXPECT_EQ(Scenes().Load("Nowhere"), nullptr);
    // A refused asynchronous load still gives back an operation, already done, so a caller waiting
    // on it does not hang.
    const auto operation = Scenes().LoadAsync("Nowhere");
    EXPECT_TRUE(operation->isDone);
    // One error for each of the two refused loads.
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(Scenes().GetScene("Nowhere"), nullptr);
}

} // namespace
