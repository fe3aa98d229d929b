/*
 * Checks how a pooled object's exit animation is fitted into the time the pool gives it. The
 * fixture registers a template that builds the ghost, prepares a pool from it, and records each
 * animator trigger in order. The tests take a ghost from the pool, run the clock to just before
 * and just after each expected change, and compare the triggers and the active state. The pool's
 * timer is 2 s and the exit takes 0.5 s, so the exit has to start at 1.5 s.
 */
#include "ServicesFixture.h"
#include "framework/managers/AnimatedPoolableComponent.h"
#include "framework/managers/ObjectPoolingManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"

#include <string>
#include <vector>

namespace {

using Vog::Managers::AnimatedPoolableComponent;
using Vog::Managers::ObjectPoolingManager;
using Vog::Managers::Poolable;
using Vog::Managers::PoolableAbstract;
using Vog::Managers::TemplatePoolRecord;

constexpr const char* GHOST = "Ghost";

// A pooled ghost that fades in on "Appear" and needs half a second of "Vanish" to go.
class AnimatedPool : public ServicesTest::ServicesFixture {
protected:
    // The template is registered and the pool's record set before PreparePool, which works from
    // both. The controller is a member with its own initialiser, so it already exists when the
    // template function reads it.
    AnimatedPool() {
        engine.GetTemplates().Register(
            GHOST, [this](Platform::Object* parent, const Platform::Json&) -> Platform::Object& {
                Platform::Object& ghost = Platform::CreateObject(GHOST, parent);
                auto& animator = ghost.AddComponent<Platform::Animator>();
                animator.runtimeAnimatorController = controller;
                // Every trigger lands in one list, so a test can compare the whole history and
                // catch a repeated or missing one.
                animator.onTriggerSet.Add(
                    [this](const std::string& trigger) { triggers.push_back(trigger); });
                auto& animated = ghost.AddComponent<AnimatedPoolableComponent>();
                animated.animator = &animator;
                animated.initTrigger = "Appear";
                animated.disableTrigger = "Vanish";
                animated.animationDisablingDuration = 0.5f;
                animated.onStartDisable.Add([this] { ++exitsStarted; });
                ghost.AddComponent<Poolable>();
                return ghost;
            });
        controller->parameters = {{"Appear"}, {"Vanish"}};
        pool.generalTemplatesPool = {TemplatePoolRecord{GHOST, 1, true}};
        pool.PreparePool();
    }
    bool On(const PoolableAbstract& ghost) const { return ghost.GetObject().ActiveSelf(); }

    std::shared_ptr<Platform::AnimatorController> controller =
        std::make_shared<Platform::AnimatorController>();
    ObjectPoolingManager& pool = Platform::CreateObject("Pool").AddComponent<ObjectPoolingManager>();
    std::vector<std::string> triggers;
    int exitsStarted = 0;
};

using Triggers = std::vector<std::string>;

// The exit starts at 2 - 0.5 = 1.5 s, which the checks at 1.45 and 1.55 enclose, and the ghost is
// off by 2.05 s.
TEST_F(AnimatedPool, TheExitAnimationStartsInTimeToEndWithThePoolsTimer) {
    PoolableAbstract* ghost = pool.GetPoolable(GHOST);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(triggers, Triggers{"Appear"});
    RunUntil(1.45);
    EXPECT_EQ(triggers, Triggers{"Appear"});
    EXPECT_FALSE(ghost->Disabling());
    RunUntil(1.55);
    EXPECT_EQ(triggers, (Triggers{"Appear", "Vanish"}));
    EXPECT_EQ(exitsStarted, 1);
    EXPECT_TRUE(ghost->Disabling());
    // Before the exit a timer of -1 keeps the ghost on for good, as the next test shows; once the
    // exit runs it changes nothing.
    ghost->SetDeactivationTimerInSeconds(-1);
    EXPECT_TRUE(On(*ghost));
    RunUntil(2.05);
    EXPECT_FALSE(On(*ghost)) << "an exit once begun runs to its end";
    EXPECT_FALSE(ghost->Disabling());
}

// Running to 5 s goes well past the usual 2 s. Deactivate then starts the exit instead of
// switching the ghost off, so it stays on until about 5.5 s.
TEST_F(AnimatedPool, AGhostKeptOnNeverStartsItsExit) {
    PoolableAbstract* ghost = pool.GetPoolable(GHOST);
    ghost->SetDeactivationTimerInSeconds(-1);
    RunUntil(5);
    EXPECT_TRUE(On(*ghost));
    EXPECT_EQ(triggers, Triggers{"Appear"});
    EXPECT_FALSE(ghost->Disabling());
    ghost->Deactivate();
    RunUntil(5.05);
    EXPECT_EQ(triggers, (Triggers{"Appear", "Vanish"})) << "sent away, it plays its exit at once";
    RunUntil(5.45);
    EXPECT_TRUE(On(*ghost));
    RunUntil(5.55);
    EXPECT_FALSE(On(*ghost));
}

// The switch-off comes 0.1 s into the exit. Handing the ghost out again must clear the unfinished
// exit, or it would come back still marked as disabling.
TEST_F(AnimatedPool, SwitchedOffInTheMiddleOfItsExitItComesBackWithAWorkingTimer) {
    PoolableAbstract* ghost = pool.GetPoolable(GHOST);
    RunUntil(1.6);
    ASSERT_TRUE(ghost->Disabling());
    ghost->GetObject().SetActive(false); // a level that goes away switches its effects off

    // The clock is not reset between uses, so the new 2 s count from here: handed out at about 1.6
    // s, the ghost goes off at about 3.6 s.
    const double handedOut = Platform::Time::RealTimeSinceStart();
    EXPECT_EQ(pool.GetPoolable(GHOST), ghost);
    EXPECT_FALSE(ghost->Disabling());
    RunUntil(handedOut + 1.9);
    EXPECT_TRUE(On(*ghost));
    RunUntil(handedOut + 2.05);
    EXPECT_FALSE(On(*ghost)) << "its timer ran again";
    // The second pair shows a full new cycle, with the entry played on the second handing out and
    // the exit played again.
    EXPECT_EQ(triggers, (Triggers{"Appear", "Vanish", "Appear", "Vanish"}));
}

} // namespace
