/*
 * Checks helpers that act on an object and everything below it: marking as destroyed, switching
 * colliders and sprite renderers, playing particles, asking an animator about its controller and
 * filling child images. Most tests build a small hierarchy, often with an inactive child to prove
 * that it is reached and a separate object to prove that it is not. Sprites and skeletons are tied
 * together, so hiding one is checked on both.
 */
#include "framework/managers/SceneObjects.h"

#include "ManagersTest.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Json.h"
#include "platform/ui/Image.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::CreateObject;
using Platform::Object;
using Platform::Ref;
using Vog::Managers::SceneObjects;

class SceneObjectsTest : public ManagersTest::ManagersTest {};

TEST_F(SceneObjectsTest, AnObjectCountsAsDestroyedOnceMarkedUntilRespawnedAndOnceReallyGone) {
    Object& chest = CreateObject("Chest");
    EXPECT_FALSE(SceneObjects::IsDestroyed(chest));

    // Marking changes only how the object is regarded. The object still exists, which is why
    // Respawn can take the mark away and rename it.
    SceneObjects::MarkAsDestroyed(chest);
    EXPECT_TRUE(SceneObjects::IsDestroyed(chest));

    SceneObjects::Respawn(chest, "Chest_2");
    EXPECT_EQ(chest.Name(), "Chest_2");
    EXPECT_FALSE(SceneObjects::IsDestroyed(chest));

    // The reference can be asked about after the object is gone, when chest itself must no longer
    // be used.
    const Ref<Object> ref = chest;
    Platform::Destroy(chest);
    EXPECT_FALSE(SceneObjects::IsDestroyed(ref)) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_TRUE(SceneObjects::IsDestroyed(ref));
    // No object at all counts as destroyed, so callers need no null check of their own first.
    EXPECT_TRUE(SceneObjects::IsDestroyed(nullptr));
}

// Switching one kind of component on a door, its inactive hinge below it and a wall beside it.
struct SwitchCase {
    const char* name;
    std::function<Platform::Component&(Object&)> add;
    std::function<void(const Object&)> switchOff;
    std::function<void(const Object&)> switchOn;
    std::function<void(const Object&, bool)> toggle;
};

void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << row.name;
}

// T decides which component the row adds, while the three functions must switch that same kind. A
// mismatched pair would compile, and the states would then not change as expected.
template <class T>
SwitchCase Switch(const char* name, void (*off)(const Object&), void (*on)(const Object&),
                  void (*toggle)(const Object&, bool)) {
    return {name, [](Object& object) -> Platform::Component& { return object.AddComponent<T>(); }, off, on,
            toggle};
}

class Switching : public SceneObjectsTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // The order is door, hinge, wall, so {false, false, true} means that the door and the hinge
    // below it are off and the wall is untouched.
    std::vector<bool> Enabled() const { return {door.Enabled(), hinge.Enabled(), wall.Enabled()}; }

    // Members are initialised in the order of declaration, so the objects must stay above the
    // components added to them. The test framework sets the parameter before it constructs the
    // fixture, so GetParam works in these initialisers.
    Object& doorObject = CreateObject("Door");
    Object& hingeObject = CreateObject("Hinge", &doorObject);
    Object& wallObject = CreateObject("Wall");
    Platform::Component& door = GetParam().add(doorObject);
    Platform::Component& hinge = GetParam().add(hingeObject);
    Platform::Component& wall = GetParam().add(wallObject);
};

TEST_P(Switching, ReachesEveryComponentBelowTheObjectInactiveOnesIncludedAndNothingBeside) {
    // Switched off after its component was added, so the component is enabled while its object is
    // inactive. Enabled therefore has to report the component's own flag and not whether it is
    // running.
    hingeObject.SetActive(false);

    GetParam().switchOff(doorObject);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
    GetParam().switchOn(doorObject);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
    GetParam().toggle(doorObject, false);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
}

INSTANTIATE_TEST_SUITE_P(
    SceneObjects, Switching,
    ::testing::Values(Switch<Platform::BoxCollider2D>("Colliders", SceneObjects::DisableColliders,
                                                      SceneObjects::EnableColliders,
                                                      SceneObjects::ToggleColliders),
                      Switch<Platform::SpriteRenderer>("SpriteRenderers",
                                                       SceneObjects::DisableSpriteRenderers,
                                                       SceneObjects::EnableSpriteRenderers,
                                                       SceneObjects::ToggleSpriteRenderers)),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneObjectsTest, ParticlesBelowAnObjectStartAndStopTogetherAndOnlyAClearTakesTheSparksInFlight) {
    Object& fire = CreateObject("Fire");
    Object& ember = CreateObject("Ember", &fire);
    ember.SetActive(false);
    auto& flames = fire.AddComponent<Platform::ParticleSystem>();
    auto& embers = ember.AddComponent<Platform::ParticleSystem>();
    auto& beside = CreateObject("Torch").AddComponent<Platform::ParticleSystem>();

    SceneObjects::PlayParticles(fire);
    EXPECT_TRUE(flames.IsEmitting());
    EXPECT_TRUE(embers.IsEmitting()) << "inactive ones included";
    EXPECT_FALSE(beside.IsEmitting());
    // Starting alone need not produce a particle. Two tenths of a second give the system time to
    // emit some, so the two ways of stopping can be told apart.
    flames.Simulate(0.2f);
    ASSERT_GT(flames.ParticleCount(), 0);
    const int inFlight = flames.ParticleCount();
    SceneObjects::StopParticles(fire, false);
    EXPECT_FALSE(flames.IsEmitting());
    EXPECT_FALSE(embers.IsEmitting());
    // Stopping without a clear ends emission but leaves the live particles in place; the later
    // call with true brings the count to 0.
    EXPECT_EQ(flames.ParticleCount(), inFlight);
    SceneObjects::StopParticles(fire, true);
    EXPECT_EQ(flames.ParticleCount(), 0);
}

} // namespace

namespace {

using Platform::Animator;
using Platform::AnimatorController;

// Blink is both a trigger and a clip but no state; the nearest state is Blinking. Speed is a
// parameter that is not a trigger. Together they show that the questions are answered by exact
// name and kind.
std::shared_ptr<AnimatorController> Controller() {
    return AnimatorController::Read(Platform::Json::parse(R"({
        "name": "Figure",
        "parameters": [{"name": "Blink", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
        "states": ["Idle", "Blinking"],
        "clips": [{"name": "Blink", "length": 0.4}]
    })"),
                                    "test controller");
}

class SceneObjectsAnimator : public SceneObjectsTest {
protected:
    Animator& animator = CreateObject("Figure").AddComponent<Animator>();
    std::vector<std::string> fired;
    SceneObjectsAnimator() {
        // Records each trigger that is really set, so a call that was held back leaves no entry.
        animator.onTriggerSet.Add([this](const std::string& name) { fired.push_back(name); });
    }
};

TEST_F(SceneObjectsAnimator, AnswersFromTheControllerAndKnowsNothingWithoutOne) {
    struct Question {
        const char* name;
        bool trigger, param, state;
    };
    const Question questions[] = {{"Blink", true, true, false},
                                  {"Speed", false, true, false},
                                  {"Idle", false, false, true},
                                  {"Run", false, false, false}};
    // First pass without a controller: the answer is no to everything, including names the
    // controller will have in the second pass.
    for (const Question& q : questions) {
        EXPECT_FALSE(SceneObjects::AnimatorHasTrigger(animator, q.name)) << q.name << " with no controller";
        EXPECT_FALSE(SceneObjects::AnimatorHasParam(animator, q.name)) << q.name;
        EXPECT_FALSE(SceneObjects::AnimatorHasState(animator, q.name)) << q.name;
    }
    animator.runtimeAnimatorController = Controller();
    ASSERT_TRUE(animator.runtimeAnimatorController);
    for (const Question& q : questions) {
        EXPECT_EQ(SceneObjects::AnimatorHasTrigger(animator, q.name), q.trigger) << q.name;
        EXPECT_EQ(SceneObjects::AnimatorHasParam(animator, q.name), q.param) << q.name;
        EXPECT_EQ(SceneObjects::AnimatorHasState(animator, q.name), q.state) << q.name;
    }
}

TEST_F(SceneObjectsAnimator, TriggersOnlyATriggerTheControllerHas) {
    // No controller is attached yet, so this call does nothing and is not made up for later. Of
    // the four calls only the last one fires.
    SceneObjects::TriggerAnimatorIfItExists(animator, "Blink");
    animator.runtimeAnimatorController = Controller();
    SceneObjects::TriggerAnimatorIfItExists(animator, "Speed");
    SceneObjects::TriggerAnimatorIfItExists(animator, "Run");
    SceneObjects::TriggerAnimatorIfItExists(animator, "Blink");

    EXPECT_EQ(fired, std::vector<std::string>{"Blink"});
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), 0u) << "asked first, so never set blindly";
}

TEST_F(SceneObjectsTest, FillingChildImagesSetsTheRowAndReturnsTheIndexAfterIt) {
    Object& stars = CreateObject("Stars");
    std::vector<Platform::Image*> images;
    for (int i = 0; i < 4; ++i) {
        images.push_back(&CreateObject("Star" + std::to_string(i), &stars).AddComponent<Platform::Image>());
    }
    // This fifth child, at index 4, has no Image and serves the error case at the end.
    CreateObject("Plain", &stars);

    // The numbers are the first index and how many to fill: from 1, two images, so children 1 and
    // 2 are set and 1 + 2 = 3 comes back. A count of 0 or -1 sets nothing and returns the start
    // index.
    EXPECT_EQ(SceneObjects::FillChildsImageWithSprite(stars, "star_full", 1, 2), 3);
    EXPECT_EQ(SceneObjects::FillChildsImageWithSprite(stars, "star_full", 2, 0), 2);
    EXPECT_EQ(SceneObjects::FillChildsImageWithSprite(stars, "star_full", 2, -1), 2);
    std::vector<std::string> sprites;
    for (const auto* image : images) {
        sprites.push_back(image->sprite);
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"", "star_full", "star_full", ""}));
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);

    // Child 3 is filled and child 4 has no Image. It is reported but still counted, so the result
    // is 3 + 2 = 5.
    EXPECT_EQ(SceneObjects::FillChildsImageWithSprite(stars, "star_empty", 3, 2), 5);
    EXPECT_EQ(images[3]->sprite, "star_empty");
    EXPECT_TRUE(LoggedError("Missing Image on child 4 (Plain) of Stars"));
}

TEST_F(SceneObjectsTest, SkeletonsBelowAnObjectHideAndShowWithItsSprites) {
    Object& figure = CreateObject("Figure");
    auto& sprite = CreateObject("Body", &figure).AddComponent<Platform::SpriteRenderer>();
    // The skeleton sits on the parent and the sprite on a child, so a single call on the figure
    // has to reach both.
    auto& skeleton = figure.AddComponent<Platform::SkeletonAnimation>();

    SceneObjects::DisableSpriteRenderers(figure);
    EXPECT_FALSE(sprite.Enabled());
    // The renderer is switched off through its enabled flag, the skeleton through its alpha.
    EXPECT_FLOAT_EQ(skeleton.alpha, 0);
    EXPECT_FLOAT_EQ(sprite.color.a, 0) << "the hidden skeleton fades its sprites at once";

    SceneObjects::EnableSpriteRenderers(figure);
    EXPECT_TRUE(sprite.Enabled());
    EXPECT_FLOAT_EQ(skeleton.alpha, 1);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);
}

} // namespace
