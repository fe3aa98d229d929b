/*
 * Checks the life of a manager singleton: when it is prepared, how a second copy is refused, when
 * no instance is found and how a successor takes over. Small managers defined here count their
 * preparations and note what they saw, so the order of events can be checked afterwards.
 * Destruction takes effect only at the end of a frame, so tests that destroy something step the
 * engine before looking at the result.
 */
#include "framework/managers/Manager.h"

#include "ManagersTest.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/MainManagerAbstract.h"
#include "platform/core/Scene.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using Platform::CreateObject;
using Platform::Object;
using Platform::Ref;
using Vog::Managers::EventManager;
using Vog::Managers::MainManagerAbstract;
using Vog::Managers::Manager;

class Audio : public Manager<Audio> {
public:
    static constexpr std::string_view TYPE_NAME = "ManagersTest::Audio";

    void Prepare() override {
        ++prepareCount;
        // Tells the two ways of being prepared apart: during the component's own creation, or
        // earlier because someone read Instance.
        awakeWhenPrepared = HasAwoken();
    }

    int prepareCount = 0;
    bool awakeWhenPrepared = false;
};

// Needs Audio while it prepares, as the sound-dependent managers of the game do.
class Music : public Manager<Music> {
public:
    static constexpr std::string_view TYPE_NAME = "ManagersTest::Music";

    // Reading Instance here forces Audio to be prepared first if it has not been yet.
    void Prepare() override { audio = Audio::Instance(); }

    Ref<Audio> audio;
};

class Root : public MainManagerAbstract<Root> {
public:
    static constexpr std::string_view TYPE_NAME = "ManagersTest::Root";
};

// The second copy of a manager, attached by code or placed in a scene that loads later.
struct DuplicateCase {
    const char* name;
    // Both functions deal in the component base class, so a single row type serves every manager
    // type.
    std::function<Platform::Component&(Object&)> attach;
    std::function<Platform::Component*()> instance;
    bool inLoadedScene;
    const char* error;
};

void PrintTo(const DuplicateCase& row, std::ostream* out) {
    *out << row.name;
}

// T appears only inside the two lambdas. They capture nothing, so a row stays valid for as long as
// the parameter list is kept.
template <class T> DuplicateCase Duplicate(const char* name, bool inLoadedScene, const char* error) {
    return {name, [](Object& object) -> Platform::Component& { return object.AddComponent<T>(); },
            [] { return T::Instance(); }, inLoadedScene, error};
}

class DuplicateManagers : public ManagersTest::ManagersTest,
                          public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateManagers, KeepTheFirstAndDestroyTheSecondsWholeObjectAtTheEndOfTheFrame) {
    const DuplicateCase& row = GetParam();
    Platform::Component& first = row.attach(CreateObject("First"));
    // These references turn false once their target is destroyed, which lets the test look at the
    // second copy after the frame has ended.
    Ref<Object> second;
    Ref<Platform::Component> secondManager;
    auto placeSecond = [&](Object* parent) {
        Object& object = CreateObject("Second", parent);
        CreateObject("SecondChild", &object);
        secondManager = &row.attach(object);
        second = &object;
    };
    if (row.inLoadedScene) {
        // The builder captures locals by reference. That works because Load runs it before
        // returning: the second manager is already read below, before the engine steps.
        engine.Scenes().Register("Later",
                                 [&](Platform::Scene& scene) { placeSecond(&scene.CreateObject("Holder")); });
        engine.Scenes().Load("Later");
    } else {
        placeSecond(nullptr);
    }

    EXPECT_TRUE(LoggedError(row.error));
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 1u);
    EXPECT_FALSE(secondManager->IsActiveAndEnabled()) << "a duplicate never runs its enable hook";
    ASSERT_TRUE(second) << "destruction waits for the end of the frame";

    engine.Step();
    EXPECT_FALSE(second);
    // The child carries no manager, so its absence shows that the whole object was destroyed and
    // not just the component.
    EXPECT_EQ(engine.FindObject("SecondChild"), nullptr);
    EXPECT_EQ(row.instance(), &first);
}

INSTANTIATE_TEST_SUITE_P(
    Managers, DuplicateManagers,
    ::testing::Values(
        Duplicate<EventManager>("AttachedByCode", false,
                                "Duplicate manager Vog::Managers::EventManager - Destroy action"),
        Duplicate<EventManager>("InALoadedScene", true,
                                "Duplicate manager Vog::Managers::EventManager - Destroy action"),
        Duplicate<Root>("ApplicationRoot", true, "Duplicate manager ManagersTest::Root - Destroy action")),
    [](const auto& info) { return std::string(info.param.name); });

class ManagerTest : public ManagersTest::ManagersTest {};

TEST_F(ManagerTest, AManagerAttachedByCodeIsPreparedOnceAndIsTheInstance) {
    Audio& audio = CreateObject("Audio").AddComponent<Audio>();

    EXPECT_EQ(Audio::Instance(), &audio);
    EXPECT_TRUE(Audio::Prepared());
    EXPECT_EQ(audio.prepareCount, 1);
}

TEST_F(ManagerTest, ReadingInstanceBeforeTheManagersCreationPreparesItThenAndItsCreationDoesNotAgain) {
    Ref<Audio> placed;
    engine.Scenes().Register("Start", [&placed](Platform::Scene& scene) {
        // Music must be added before Audio. Its Prepare then reads Audio::Instance() while Audio
        // is placed in the scene but not yet created, which is the early read under test.
        scene.CreateObject("Music").AddComponent<Music>();
        placed = &scene.CreateObject("Audio").AddComponent<Audio>();
    });
    engine.Scenes().Load("Start");

    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->HasAwoken());
    EXPECT_EQ(Music::Instance()->audio, placed.Get());
    EXPECT_FALSE(placed->awakeWhenPrepared) << "prepared on Music's read, before its own creation";
    EXPECT_EQ(placed->prepareCount, 1);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// Only a component on an object active in the hierarchy counts.
struct MissingCase {
    const char* name;
    std::function<void()> build;
};

void PrintTo(const MissingCase& row, std::ostream* out) {
    *out << row.name;
}

class MissingManagers : public ManagersTest::ManagersTest,
                        public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingManagers, LeaveInstanceNoneWithAnErrorAndPrepareNothing) {
    GetParam().build();

    EXPECT_EQ(Audio::Instance(), nullptr);
    EXPECT_FALSE(Audio::Prepared());
    EXPECT_TRUE(LoggedError("One active ManagersTest::Audio is needed in the scene"));
    // Passing true includes inactive objects. Without it the loop would skip the very components
    // that must stay unprepared. In the row without a component the loop body does not run.
    for (const Audio* hidden : engine.FindObjectsOfType<Audio>(true)) {
        EXPECT_EQ(hidden->prepareCount, 0);
    }
}

// With true the parent is switched off and the object itself stays active; with false it is the
// other way round. The switch comes before AddComponent, so the manager is never attached to an
// object that is active in the hierarchy.
void AddAudioBelowAnInactiveObject(bool parentInactive) {
    Object& parent = CreateObject("Parent");
    Object& object = CreateObject("Audio", &parent);
    (parentInactive ? parent : object).SetActive(false);
    object.AddComponent<Audio>();
}

INSTANTIATE_TEST_SUITE_P(
    Managers, MissingManagers,
    ::testing::Values(MissingCase{"NoComponentAtAll", [] {}},
                      MissingCase{"OnAnInactiveObject", [] { AddAudioBelowAnInactiveObject(false); }},
                      MissingCase{"BelowAnInactiveParent", [] { AddAudioBelowAnInactiveObject(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ADestroyedInstanceReadsAsNoneAndANewManagerTakesOverWithoutADuplicateError) {
    Object& old = CreateObject("Audio");
    old.AddComponent<Audio>();
    Platform::Destroy(old);
    // Destroy only marks the object. Without this step the old manager would still be there and
    // the new one would count as a duplicate.
    engine.Step();
    EXPECT_FALSE(Audio::Prepared());

    Audio& successor = CreateObject("Audio").AddComponent<Audio>();

    EXPECT_EQ(Audio::Instance(), &successor);
    EXPECT_EQ(successor.prepareCount, 1);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

} // namespace
