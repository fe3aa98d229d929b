/*
 * Checks when the follow-up handed to a monster's animation runs, by counting frames against the
 * round clip durations of the base fixture. A test starts an animation with a callback that raises
 * followUps, steps the engine, then reads the count, the log and the clip on track 0. A follow-up
 * waits for the end of a clip that plays once, but comes on the next frame when the clip loops,
 * has no entry or cannot play because the monster is switched off. Starting another animation or
 * destroying the figure drops the one still waiting.
 */
#include "game/characters/EnemySkeletonAnimation.h"

#include "CharacterAnimationTest.h"

namespace {

using Platform::LogLevel;

class EnemySkeletonAnimationTest : public CharacterAnimationTest::CharacterAnimationTest {
protected:
    // AddPlayer keeps the table's entries that EnemyAnimations can parse. The table has none for
    // Death, which the missing-entry test relies on.
    EnemySkeletonAnimation& enemy = AddPlayer<EnemySkeletonAnimation>();
    int followUps = 0;
};

TEST_F(EnemySkeletonAnimationTest, RunsTheAttacksFollowUpOnTheFirstFrameReachingTheClipsEnd) {
    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });
    EXPECT_EQ(ClipOnTrack0(), "strike");
    // Gryzelka plays "strike", which lasts one second: 60 frames of 1/60 s.
    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), 60);
}

TEST_F(EnemySkeletonAnimationTest, ALoopingMovesFollowUpRunsOnTheNextFrame) {
    enemy.PlayAnimations(EnemyAnimations::Move, [this] { ++followUps; });
    // A loop has no end to wait for, so the answer is 1 and not the 30 frames of "walk".
    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), 1);
}

TEST_F(EnemySkeletonAnimationTest, AnAnimationStartedBeforeTheLastEndsDropsItsFollowUpWithoutALogLine) {
    enemy.PlayAnimation(EnemyAnimations::DaggerAttacked, [this] { ++followUps; });
    StepFrames(10);
    // "hit" lasts 30 frames and is cut off at 10; the 120 that follow go well past the point where
    // its follow-up was due.
    enemy.PlayAnimation(EnemyAnimations::Idle, {});
    StepFrames(120);
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(log.CountOf(LogLevel::Info), 0u);
}

TEST_F(EnemySkeletonAnimationTest, ADestroyedMonstersFollowUpNeverRuns) {
    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });
    StepFrames(10);
    // 10 of the 60 frames have passed. The callback touches the fixture, not the figure, so the
    // counter can still be read afterwards.
    Platform::Destroy(figure);
    StepFrames(120);
    EXPECT_EQ(followUps, 0);
}

TEST_F(EnemySkeletonAnimationTest, AnAnimationWithoutAnEntryIsLoggedOnceAndItsFollowUpRunsNextFrame) {
    enemy.PlayAnimation(EnemyAnimations::Death, [this] { ++followUps; });
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Death"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Figure"));
    EXPECT_EQ(ClipOnTrack0(), "");
    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), 1);
    // Steps on to show that the follow-up is not run a second time.
    StepFrames(120);
    EXPECT_EQ(followUps, 1);
}

// A monster hidden with its room (or its object switched off) still hands the turn on.
class InactiveEnemyAnimation : public EnemySkeletonAnimationTest, public ::testing::WithParamInterface<bool> {
protected:
    void Deactivate() {
        if (GetParam()) {
            figure.SetActive(false);
        } else {
            enemy.Enable(false);
        }
    }
};

TEST_P(InactiveEnemyAnimation, LogsOneErrorAndRunsTheFollowUpOnTheNextFrame) {
    Deactivate();
    // Leaves just the lines of the play call below to be counted.
    log.Clear();
    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });

    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Figure"));
    EXPECT_TRUE(enemy.HasPendingFollowUp());
    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), 1);
    EXPECT_FALSE(enemy.HasPendingFollowUp());
    // 70 frames outlast the 60 of "strike", so a second run at the clip's usual end would show
    // here.
    StepFrames(70);
    EXPECT_EQ(followUps, 1);
}

TEST_P(InactiveEnemyAnimation, AFollowUpWaitingWhileInactiveIsDroppedByTheNextAnimationOrByDestruction) {
    Deactivate();
    int idleFollowUps = 0;
    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });
    // No frame passes between the two calls, so the first follow-up is still waiting when this one
    // replaces it.
    enemy.PlayAnimation(EnemyAnimations::Idle, [&idleFollowUps] { ++idleFollowUps; });
    StepFrames(3);
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(idleFollowUps, 1);

    enemy.PlayAnimation(EnemyAnimations::Gryzelka, [this] { ++followUps; });
    engine.DestroyImmediate(figure); // gone before the next frame, as a monster killed in this one is
    StepFrames(3);
    EXPECT_EQ(followUps, 0);
}

INSTANTIATE_TEST_SUITE_P(EnemySkeletonAnimation, InactiveEnemyAnimation, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "ObjectInactive" : "ComponentDisabled";
                         });

} // namespace
