/*
 * Tests the pool that hands out ready-made instances of a template and takes them back when they
 * switch off. A test fills the pool from records giving a template, a count and whether it may
 * grow, then requests instances and watches which one it gets and how many exist. An instance goes
 * off through its own timer or through Deactivate, which first waits for its exit sequences. The
 * remaining tests cover requests the pool cannot serve normally, such as an unknown template or a
 * destroyed instance, where the log is checked too.
 */
#include "framework/managers/ObjectPoolingManager.h"

#include "ServicesFixture.h"
#include "framework/managers/Poolable.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"

#include <set>

namespace {

using Vog::Managers::IPoolableComponent;
using Vog::Managers::ObjectPoolingManager;
using Vog::Managers::Poolable;
using Vog::Managers::PoolableAbstract;
using Vog::Managers::TemplatePoolRecord;

constexpr const char* SPARK = "Spark";
constexpr const char* ROCK = "Rock"; // no poolable on it

// A stand-alone exit that does nothing but report how long it takes, so the pool's waiting can be
// tested without any animation.
class ExitSequence : public IPoolableComponent {
public:
    explicit ExitSequence(float seconds) : seconds(seconds) {}
    float GetDeactivationTime() const override { return seconds; }

private:
    float seconds;
};

class PoolTest : public ServicesTest::ServicesFixture {
protected:
    // Each spark carries two exits, 0.5 s and 1.2 s, so a test can tell waiting for the longest
    // from waiting for the first or for both in turn.
    PoolTest() {
        engine.GetTemplates().Register(
            SPARK, [](Platform::Object* parent, const Platform::Json&) -> Platform::Object& {
                Platform::Object& spark = Platform::CreateObject(SPARK, parent);
                spark.AddComponent<ExitSequence>(0.5f);
                spark.AddComponent<ExitSequence>(1.2f);
                spark.AddComponent<Poolable>();
                return spark;
            });
        engine.GetTemplates().Register(
            ROCK, [](Platform::Object* parent, const Platform::Json&) -> Platform::Object& {
                return Platform::CreateObject(ROCK, parent);
            });
    }

    // Member initialisers run before the constructor's body, so the pool already exists when the
    // templates are registered. It is filled later, once a test prepares it.
    ObjectPoolingManager& pool = Platform::CreateObject("Pool").AddComponent<ObjectPoolingManager>();

    void PoolSparks(int count, bool expand) {
        pool.generalTemplatesPool = {TemplatePoolRecord{SPARK, count, expand}};
        pool.PreparePool();
    }
    // Handed out and kept on until the test switches it off.
    PoolableAbstract* TakeForGood() {
        PoolableAbstract* spark = pool.GetPoolable(SPARK);
        if (spark) {
            // A negative time turns the self-switching timer off. Otherwise the instance would go
            // back by itself after 2 s and could be handed out again in the middle of a test.
            spark->SetDeactivationTimerInSeconds(-1);
        }
        return spark;
    }
};

TEST_F(PoolTest, AnExhaustedPoolGrowsByOneWhenItMayExpand) {
    PoolSparks(3, true);
    // A set drops duplicates, so a size of 3 proves that three different instances were handed
    // out.
    std::set<PoolableAbstract*> handedOut{TakeForGood(), TakeForGood(), TakeForGood()};
    EXPECT_EQ(handedOut.size(), 3u);
    PoolableAbstract* fourth = TakeForGood();
    EXPECT_FALSE(handedOut.contains(fourth));
    EXPECT_EQ(pool.InstanceCount(SPARK), 4u);
}

TEST_F(PoolTest, AnExhaustedPoolThatMayNotGrowHandsOutItsOldestAgain) {
    PoolSparks(3, false);
    PoolableAbstract* oldest = TakeForGood();
    TakeForGood();
    TakeForGood();
    // All three are still on and growth is forbidden, so the one handed out first is taken back
    // and reused, and the count stays at 3.
    EXPECT_EQ(TakeForGood(), oldest);
    EXPECT_TRUE(oldest->GetObject().ActiveSelf());
    EXPECT_EQ(pool.InstanceCount(SPARK), 3u);
}

TEST_F(PoolTest, AnInstanceSwitchesItselfOffAfterItsTimerAndIsUsedAgain) {
    PoolSparks(1, true);
    PoolableAbstract* spark = pool.GetPoolable(SPARK, {1, 2, 0});
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->GetObject().Position().x, 1);
    // No timer was set, so the pool's own 2 s applies; the checks at 1.9 s and 2.05 s lie on
    // either side of it.
    RunUntil(1.9);
    EXPECT_TRUE(spark->GetObject().ActiveSelf());
    RunUntil(2.05);
    EXPECT_FALSE(spark->GetObject().ActiveSelf());
    EXPECT_EQ(pool.GetPoolable(SPARK), spark);
    EXPECT_EQ(pool.InstanceCount(SPARK), 1u);
}

TEST_F(PoolTest, ANegativeTimerKeepsTheInstanceOn) {
    PoolSparks(1, true);
    PoolableAbstract* spark = TakeForGood();
    // Five seconds is well past the 2 s after which an ordinary instance goes off.
    RunUntil(5);
    EXPECT_TRUE(spark->GetObject().ActiveSelf());
}

TEST_F(PoolTest, DeactivatingWaitsForTheLongestExitSequence) {
    PoolSparks(1, true);
    PoolableAbstract* spark = TakeForGood();
    spark->Deactivate();
    // The checks at 1.15 s and 1.25 s enclose the longer exit of 1.2 s. The shorter one would end
    // at 0.5 s and both in turn at 1.7 s.
    RunUntil(1.15);
    EXPECT_TRUE(spark->GetObject().ActiveSelf());
    RunUntil(1.25);
    EXPECT_FALSE(spark->GetObject().ActiveSelf());
}

TEST_F(PoolTest, PoolingATemplateAgainTopsItsQueueUp) {
    pool.AddTemplateToPoolRecord({SPARK, 5, true}, 0, "general");
    // The count is a target and not an addition: 5 and then 8 gives 8 instances, not 13. The
    // smaller target of 2 below removes none.
    pool.AddTemplateToPoolRecord({SPARK, 8, true}, 0, "general");
    EXPECT_EQ(pool.InstanceCount(SPARK), 8u);
    pool.AddTemplateToPoolRecord({SPARK, 2, true}, 0, "general");
    EXPECT_EQ(pool.InstanceCount(SPARK), 8u);
}

TEST_F(PoolTest, AnEmptyQueueGrowsInsteadOfBeingReadPastItsEnd) {
    PoolSparks(0, false);
    EXPECT_EQ(pool.InstanceCount(SPARK), 0u);
    // With no instance to reuse, the pool makes one even though the record forbids growth.
    EXPECT_TRUE(pool.GetPoolable(SPARK));
    EXPECT_EQ(pool.InstanceCount(SPARK), 1u);
}

TEST_F(PoolTest, ATemplateNeverPooledIsServedWithAReport) {
    // The pool was not prepared, so this request makes the first instance itself and logs an
    // error.
    EXPECT_TRUE(pool.GetPoolable(SPARK));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "is not in the pool"));
    EXPECT_EQ(pool.InstanceCount(SPARK), 1u);
}

TEST_F(PoolTest, ATemplateWithoutAPoolableYieldsNothing) {
    EXPECT_EQ(pool.GetSceneObject(ROCK), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "has no poolable component"));
}

TEST_F(PoolTest, ADestroyedInstanceIsReplacedWithAReport) {
    PoolSparks(2, true);
    PoolableAbstract* first = TakeForGood();
    // Switched off first, the instance counts as free, so the pool will come to it in its turn and
    // find it destroyed.
    first->GetObject().SetActive(false);
    Platform::Destroy(first->GetObject());
    Frames(1);
    pool.GetPoolable(SPARK); // the other one, now at the head
    EXPECT_TRUE(pool.GetPoolable(SPARK));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "has been destroyed"));
}

TEST_F(PoolTest, AMissingRecordIsNamedWithItsPoolAndIndex) {
    // The second record has no template name. Indices start at 0, so the message speaks of index
    // 1.
    pool.generalTemplatesPool = {TemplatePoolRecord{SPARK, 1, true}, TemplatePoolRecord{"", 1, true}};
    pool.PreparePool();
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Error,
                     "Pooling manager got some missing reference in general records to pool at index: 1."));
}

} // namespace
