/*
 * Tests pooled objects that carry particle systems and an exit animation. The pool hands out one
 * sparkle whose fountains start at once and stop emitting early enough for the last sparks to
 * finish before it goes off. Sending it away by hand waits for the longer of its two exits. Once
 * off, it is given out again with no sparks left from the time before.
 */
#include "ServicesFixture.h"
#include "framework/managers/AnimatedPoolableComponent.h"
#include "framework/managers/ObjectPoolingManager.h"
#include "framework/managers/ParticlesPoolableComponent.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/render/ParticleSystem.h"

namespace {

using Vog::Managers::ObjectPoolingManager;
using Vog::Managers::ParticlesPoolableComponent;
using Vog::Managers::Poolable;
using Vog::Managers::PoolableAbstract;
using Vog::Managers::TemplatePoolRecord;

constexpr const char* SPARKLE = "Sparkle";

// A pooled sparkle: two spark fountains below it whose last sparks need 0.6 s to finish, and an exit
// animation of half a second beside them.
class ParticlePool : public ServicesTest::ServicesFixture {
protected:
    // The disabling time of 0.6 s is a little longer than a spark's lifetime of 0.5 s, so sparks
    // have died out by the time the object is switched off. A pool of one instance makes sure that
    // a second request gets the same object back.
    ParticlePool() {
        engine.GetTemplates().Register(SPARKLE, [](Platform::Object* parent, const Platform::Json&) -> Platform::Object& {
            Platform::Object& sparkle = Platform::CreateObject(SPARKLE, parent);
            for (const char* name : {"Left", "Right"}) {
                auto& sparks = Platform::CreateObject(name, &sparkle).AddComponent<Platform::ParticleSystem>();
                sparks.emissionRate = 20;
                sparks.lifetime = 0.5f;
            }
            sparkle.AddComponent<ParticlesPoolableComponent>().particleDisablingDuration = 0.6f;
            sparkle.AddComponent<Vog::Managers::AnimatedPoolableComponent>().animationDisablingDuration = 0.5f;
            sparkle.AddComponent<Poolable>();
            return sparkle;
        });
        pool.generalTemplatesPool = {TemplatePoolRecord{SPARKLE, 1, true}};
        pool.PreparePool();
    }
    // Both lookups are used without a check, so the name has to be one of the two children made
    // above, "Left" or "Right".
    static Platform::ParticleSystem& Sparks(PoolableAbstract& sparkle, const char* name) {
        return *sparkle.GetObject().Find(name)->GetComponent<Platform::ParticleSystem>();
    }
    static bool On(const PoolableAbstract& sparkle) { return sparkle.GetObject().ActiveSelf(); }

    ObjectPoolingManager& pool = Platform::CreateObject("Pool").AddComponent<ObjectPoolingManager>();
};

TEST_F(ParticlePool, SparksPlayFromTheHandOutAndStopEmittingInTimeForTheLastToFinish) {
    PoolableAbstract* sparkle = pool.GetPoolable(SPARKLE);
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->GetObject().GetComponent<ParticlesPoolableComponent>()->ParticleSystems().size(), 2u);
    EXPECT_TRUE(Sparks(*sparkle, "Left").IsEmitting());
    EXPECT_TRUE(Sparks(*sparkle, "Right").IsEmitting());
    // Emission ends at 2 - 0.6 = 1.4 s, and the checks at 1.35 s and 1.45 s lie just before and
    // just after that.
    RunUntil(1.35);
    EXPECT_TRUE(Sparks(*sparkle, "Left").IsEmitting()) << "the pool's 2 s less 0.6 s";
    RunUntil(1.45);
    EXPECT_FALSE(Sparks(*sparkle, "Left").IsEmitting());
    EXPECT_FALSE(Sparks(*sparkle, "Right").IsEmitting());
    // Sparks live for 0.5 s, so at 1.45 s those emitted shortly before 1.4 s are still in the air.
    EXPECT_GT(Sparks(*sparkle, "Left").ParticleCount(), 0) << "those in flight finish";
    RunUntil(2.05);
    EXPECT_FALSE(On(*sparkle));
    EXPECT_EQ(Sparks(*sparkle, "Left").ParticleCount(), 0) << "going off takes the rest away";
}

TEST_F(ParticlePool, SentAwayItWaitsForTheLongerOfItsExitsThe1Point2SecondSparksOverTheHalfSecondAnimation) {
    PoolableAbstract* sparkle = pool.GetPoolable(SPARKLE);
    // The sparks' exit is raised above the 0.5 s animation on an instance already handed out, so
    // the wait has to be worked out when it is sent away.
    sparkle->GetObject().GetComponent<ParticlesPoolableComponent>()->particleDisablingDuration = 1.2f;
    sparkle->SetDeactivationTimerInSeconds(-1);
    // At 3 s the usual 2 s are over; the negative timer keeps both the object and its emission
    // going.
    RunUntil(3);
    EXPECT_TRUE(Sparks(*sparkle, "Left").IsEmitting()) << "kept on, it sparkles on";
    sparkle->Deactivate();
    // Times count from the start of the test, so leaving at 3 s with a 1.2 s exit means going off
    // at 4.2 s. The animation alone would have ended at 3.5 s.
    RunUntil(3 + 1.15);
    EXPECT_TRUE(On(*sparkle));
    RunUntil(3 + 1.25);
    EXPECT_FALSE(On(*sparkle));
}

TEST_F(ParticlePool, AnInstanceHandedOutAgainSparklesAfresh) {
    PoolableAbstract* sparkle = pool.GetPoolable(SPARKLE);
    // Just past the 2 s timer, the single instance has switched itself off and is free to be
    // handed out again.
    RunUntil(2.1);
    ASSERT_FALSE(On(*sparkle));
    EXPECT_EQ(pool.GetPoolable(SPARKLE), sparkle) << "one instance, taken back and handed out again";
    EXPECT_TRUE(Sparks(*sparkle, "Right").IsEmitting());
    // Emitting but with a count of 0: the systems have restarted and hold no sparks from the first
    // use.
    EXPECT_EQ(Sparks(*sparkle, "Right").ParticleCount(), 0);
}

} // namespace
