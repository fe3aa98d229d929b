/*
 * Checks an object from a pool that can be attached to a figure: the state it is handed out in,
 * how it follows a bone or another object, and how it goes off. The tests take an ember from a
 * real pool, attach it where needed and step the engine before reading its position, because the
 * following is done during a step. The expected coordinates come from the offsets set in the
 * fixture's constructor.
 */
#include "ServicesFixture.h"
#include "framework/managers/ObjectPoolingManager.h"
#include "framework/managers/PositionFollower.h"
#include "framework/managers/SimplePoolable.h"
#include "platform/animation/BoneFollower.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/render/ParticleSystem.h"

#include <cmath>

namespace {

using Vog::Managers::ObjectPoolingManager;
using Vog::Managers::SimplePoolable;
using Vog::Managers::TemplatePoolRecord;

// One name serves as template key, object name and pool record, so the three cannot drift apart.
constexpr const char* EMBER = "Ember";

// A pooled ember that can ride a figure's hand, and the figure: its hand a part two levels below it,
// turned 30 degrees.
class EmberPool : public ServicesTest::ServicesFixture {
protected:
    // The template is registered before PreparePool, since the pool's record refers to it by name.
    EmberPool() {
        engine.GetTemplates().Register(EMBER, [](Platform::Object* parent, const Platform::Json&) -> Platform::Object& {
            Platform::Object& ember = Platform::CreateObject(EMBER, parent);
            Platform::CreateObject("Glow", &ember).AddComponent<Platform::ParticleSystem>();
            ember.AddComponent<Platform::BoneFollower>();
            ember.AddComponent<Vog::Managers::PositionFollower>();
            ember.AddComponent<SimplePoolable>();
            return ember;
        });
        pool.generalTemplatesPool = {TemplatePoolRecord{EMBER, 1, true}};
        pool.PreparePool();
        // The body adds no offset, so unmirrored the hand is at x 2 + 0.5 = 2.5, y 1 + 1 = 2 and z
        // 0 - 1 = -1.
        figure.transform.localPosition = {2, 1, 0};
        hand.transform.localPosition = {0.5f, 1, -1};
        hand.transform.localRotation = 30;
    }
    // The cast relies on the factory above, which puts a SimplePoolable on each ember.
    SimplePoolable& HandOut() { return *dynamic_cast<SimplePoolable*>(pool.GetPoolable(EMBER)); }
    static Platform::ParticleSystem& Glow(SimplePoolable& ember) {
        return *ember.GetObject().Find("Glow")->GetComponent<Platform::ParticleSystem>();
    }

    // Members are built in this order, each part after its parent, and before the constructor's
    // body registers the template. That is why the pool is filled there and not here.
    ObjectPoolingManager& pool = Platform::CreateObject("Pool").AddComponent<ObjectPoolingManager>();
    Platform::Object& figure = Platform::CreateObject("Figure");
    Platform::SkeletonAnimation& skeleton = figure.AddComponent<Platform::SkeletonAnimation>();
    Platform::Object& body = Platform::CreateObject("Body", &figure);
    Platform::Object& hand = Platform::CreateObject("Hand", &body);
};

TEST_F(EmberPool, HandedOutItStartsUnattachedWithItsSparksStopped) {
    SimplePoolable& ember = HandOut();
    int resets = 0;
    // Added after the first hand-out, so only the second one is counted. Switching the ember off
    // frees it, and the pool's single ember is handed out again.
    ember.OnResetBeforeActivation.Add([&resets] { ++resets; });
    EXPECT_EQ(ember.ParticleSystems().size(), 1u);
    EXPECT_FALSE(Glow(ember).IsEmitting());
    EXPECT_FALSE(ember.GetBoneFollower()->Enabled());
    EXPECT_FALSE(ember.GetPositionFollower()->Enabled());
    ember.GetObject().SetActive(false);
    HandOut();
    EXPECT_EQ(resets, 1) << "each hand-out resets it";
}

TEST_F(EmberPool, RidesTheFirstBoneTheFigureHasTurnedAndMirroredWithIt) {
    SimplePoolable& ember = HandOut();
    figure.transform.localScale = {-1, 1, 1};
    // The names are tried in order; the figure has no Claw, so Hand is taken.
    ember.FollowBone(skeleton, std::vector<std::string>{"Claw", "Hand"}, {});
    ASSERT_TRUE(ember.GetBoneFollower()->Enabled());
    EXPECT_EQ(ember.GetBoneFollower()->boneName, "Hand");
    engine.Step();
    const Platform::Vector3 at = ember.GetObject().Position();
    EXPECT_NEAR(at.x, 2 - 0.5f, 1e-5) << "the mirrored figure's hand is left of it";
    EXPECT_NEAR(at.y, 2, 1e-5);
    EXPECT_NEAR(at.z, -1, 1e-5);
    EXPECT_LT(ember.GetObject().transform.localScale.x, 0) << "mirrored with the figure";
    // Turned back while the ember is riding: the next step must undo the mirroring, moving x from
    // 1.5 to 2.5.
    figure.transform.localScale = {1, 1, 1};
    engine.Step();
    EXPECT_NEAR(ember.GetObject().Position().x, 2.5f, 1e-5);
    EXPECT_NEAR(ember.GetObject().transform.localRotation, 30, 1e-4);
}

TEST_F(EmberPool, KeepsItsDepthAndTurnWhenAskedToFollowOnlyThePlane) {
    SimplePoolable& ember = HandOut();
    // With both options off, the ember keeps its own depth of 0 instead of the hand's -1, and its
    // own turn of 0 instead of 30 degrees.
    ember.FollowBone(skeleton, "Hand", {.followBoneRotation = false, .followZPosition = false});
    engine.Step();
    EXPECT_NEAR(ember.GetObject().Position().x, 2.5f, 1e-5);
    EXPECT_NEAR(ember.GetObject().Position().z, 0, 1e-5);
    EXPECT_NEAR(ember.GetObject().transform.localRotation, 0, 1e-5);
}

TEST_F(EmberPool, GoesOffAsSoonAsTheFigureItRidesIsGone) {
    SimplePoolable& ember = HandOut();
    // Keeps the ember's own timer out of the test, so that its going off can be put down to the
    // figure.
    ember.SetDeactivationTimerInSeconds(-1);
    ember.FollowBone(skeleton, "Hand", {});
    Frames(3);
    EXPECT_TRUE(ember.GetObject().ActiveSelf());
    figure.SetActive(false);
    Frames(2);
    EXPECT_FALSE(ember.GetObject().ActiveSelf());
}

TEST_F(EmberPool, AFigureWithoutAnyOfTheBonesIsReportedAndNothingIsFollowed) {
    SimplePoolable& ember = HandOut();
    // Neither name exists on the figure, so the bone follower must stay disabled and the error
    // name both the ember and the figure.
    ember.FollowBone(skeleton, std::vector<std::string>{"Claw", "Tail"}, {});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Ember: no bone to follow on Figure"));
    EXPECT_FALSE(ember.GetBoneFollower()->Enabled());
}

TEST_F(EmberPool, GoingOffTakesItsSparksAway) {
    SimplePoolable& ember = HandOut();
    Glow(ember).Play();
    // Twenty frames are 0.2 s, enough for some sparks to exist; without them the later count of 0
    // would prove nothing.
    Frames(20);
    ASSERT_GT(Glow(ember).ParticleCount(), 0);
    // No step follows before the checks, so the sparks have to be cleared by the deactivation
    // itself.
    ember.GetObject().SetActive(false);
    EXPECT_EQ(Glow(ember).ParticleCount(), 0);
    EXPECT_FALSE(Glow(ember).IsEmitting());
}

TEST_F(EmberPool, APositionFollowerKeepsTheEmberWhereItsTargetIs) {
    SimplePoolable& ember = HandOut();
    auto& follower = *ember.GetPositionFollower();
    // The target is given before the follower is enabled. It is a plain object, so no skeleton or
    // bone name is involved.
    follower.Prepare(hand);
    follower.SetEnabled(true);
    engine.Step();
    EXPECT_NEAR(ember.GetObject().Position().x, 2.5f, 1e-5);
    EXPECT_NEAR(ember.GetObject().Position().y, 2, 1e-5);
}

} // namespace
