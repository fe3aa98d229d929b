#include "game/characters/EnemySkeletonAnimation.h"

#include "CharacterAnimationTest.h"

namespace {

using Platform::LogLevel;

class EnemySkeletonAnimationTest : public CharacterAnimationTest::CharacterAnimationTest {
protected:
    EnemySkeletonAnimation& enemy = AddPlayer<EnemySkeletonAnimation>();
    int followUps = 0;
};

TEST_F(EnemySkeletonAnimationTest, RunsTheAttacksFollowUpOnTheFirstFrameReachingTheClipsEnd) {
    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });
    EXPECT_EQ(ClipOnTrack0(), "strike");
    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), 60);
}

TEST_F(EnemySkeletonAnimationTest, ALoopingMovesFollowUpRunsOnTheNextFrame) {
    enemy.PlayAnimations(EnemyAnimations::Move, [this] { ++followUps; });
    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), 1);
}

TEST_F(EnemySkeletonAnimationTest, AnAnimationStartedBeforeTheLastEndsDropsItsFollowUpWithoutALogLine) {
    enemy.PlayAnimation(EnemyAnimations::DaggerAttacked, [this] { ++followUps; });
    StepFrames(10);
    enemy.PlayAnimation(EnemyAnimations::Idle, {});
    StepFrames(120);
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(log.CountOf(LogLevel::Info), 0u);
}

TEST_F(EnemySkeletonAnimationTest, ADestroyedMonstersFollowUpNeverRuns) {
    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });
    StepFrames(10);
    Platform::Destroy(figure);
    StepFrames(120);
    EXPECT_EQ(followUps, 0);
}

TEST_F(EnemySkeletonAnimationTest, AnAnimationWithoutAnEntryIsLoggedAsAnErrorAndPlaysNothing) {
    enemy.PlayAnimation(EnemyAnimations::Death, [this] { ++followUps; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Death"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Figure"));
    EXPECT_EQ(ClipOnTrack0(), "");
    StepFrames(120);
    EXPECT_EQ(followUps, 0);
}

} // namespace
