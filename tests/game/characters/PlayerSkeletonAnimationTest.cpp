/*
 * Checks how the player's animation component turns an animation value into a clip on track 0 and
 * runs a follow-up action when that clip is over. PlayAnimation starts the clip, remembers the
 * animation and holds one pending follow-up; stepping frames lets the follow-up come due, and
 * starting something else first drops it. The tests count follow-ups and frames, at 60 frames a
 * second, to pin down the moment, and read the Info log to see which starts interrupted a pending
 * one.
 */
#include "game/characters/PlayerSkeletonAnimation.h"

#include "CharacterAnimationTest.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Platform::LogLevel;

class PlayerSkeletonAnimationTest : public CharacterAnimationTest::CharacterAnimationTest {
protected:
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.level == LogLevel::Info) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    PlayerSkeletonAnimation& player = AddPlayer<PlayerSkeletonAnimation>();
    int followUps = 0;
};

TEST_F(PlayerSkeletonAnimationTest, FindsTheSkeletonBelowItsObjectWhenItWakes) {
    EXPECT_EQ(player.skelAnimation, &skeleton);
}

struct FollowUpCase {
    PlayerAnimations animation;
    const char* clip;
    bool loops;
    int frame; // the frame the follow-up runs in, counted from the play
};

std::ostream& operator<<(std::ostream& out, const FollowUpCase& c) {
    return out << Platform::EnumNames<PlayerAnimations>::ToString(c.animation);
}

class PlayerFollowUpTest : public PlayerSkeletonAnimationTest,
                           public ::testing::WithParamInterface<FollowUpCase> {};

TEST_P(PlayerFollowUpTest, PlaysTheEntrysClipOnTrack0AndRunsTheFollowUpOnTheFirstFrameReachingItsEnd) {
    const FollowUpCase c = GetParam();
    player.PlayAnimation(c.animation, [this] { ++followUps; });

    const auto entry = skeleton.State().Current(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Clip().name, c.clip);
    EXPECT_EQ(entry->Loop(), c.loops);
    EXPECT_EQ(player.currentAnimation, c.animation);
    EXPECT_TRUE(player.HasPendingFollowUp());

    EXPECT_EQ(FramesUntil([this] { return followUps > 0; }), c.frame);
    EXPECT_FALSE(player.HasPendingFollowUp()) << "the routine is cleared before the action runs";
    // Longer than the longest clip of 60 frames, so a follow-up tied to a repeat would be seen
    // running twice.
    StepFrames(70);
    EXPECT_EQ(followUps, 1);
}

// A loop never ends, so its follow-up runs on the next frame; a clip of d seconds, in frame d * 60.
INSTANTIATE_TEST_SUITE_P(Clips, PlayerFollowUpTest,
                         ::testing::Values(FollowUpCase{PlayerAnimations::Move, "walk", true, 1},
                                           FollowUpCase{PlayerAnimations::Idle, "idle", true, 1},
                                           FollowUpCase{PlayerAnimations::Damage, "hit", false, 30},
                                           FollowUpCase{PlayerAnimations::DaggerAttack, "strike", false,
                                                        60}));

// Damage needs 30 frames and is replaced after 10. The 120 frames that follow run well past its
// old end, so a follow-up merely delayed would still be caught.
TEST_F(PlayerSkeletonAnimationTest, AnAnimationStartedBeforeTheLastEndsDropsItsFollowUpForGood) {
    int idleFollowUps = 0;
    player.PlayAnimation(PlayerAnimations::Damage, [this] { ++followUps; });
    StepFrames(10);
    player.PlayAnimation(PlayerAnimations::Idle, [&idleFollowUps] { ++idleFollowUps; });
    StepFrames(120);

    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(idleFollowUps, 1);
    EXPECT_EQ(ClipOnTrack0(), "idle");
    EXPECT_EQ(player.currentAnimation, PlayerAnimations::Idle);
}

TEST_F(PlayerSkeletonAnimationTest, WritesTheStartOfEveryAnimationAndTheInterruptionOfAPendingOne) {
    // An empty action still leaves something pending: the next start reports Damage as
    // interrupted.
    player.PlayAnimation(PlayerAnimations::Damage, {});
    StepFrames(5);
    player.PlayAnimation(PlayerAnimations::Move, {});
    StepFrames(5); // Move's follow-up has run: nothing is pending for the next start to interrupt
    player.PlayAnimations(PlayerAnimations::DaggerAttack, {});

    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "<color=#FFAA00>PA: Starting animation : Damage </color>",
                               "<color=#FFAA00>PA: Starting animation : Move </color>",
                               "<color=#FF0000>PA: Interrupt Animation : Damage</color>",
                               "<color=#FFAA00>PA: Starting animation : DaggerAttack </color>",
                           }));
}

// The start still counts although there is no clip: it logs one error naming the animation and the
// object, drops the pending Damage follow-up and makes its own due on the next frame. Track 0
// keeps showing hit.
TEST_F(PlayerSkeletonAnimationTest, AnAnimationWithoutAnEntryIsLoggedOnceAndItsFollowUpRunsNextFrame) {
    player.PlayAnimation(PlayerAnimations::Damage, [this] { ++followUps; });
    // Drops Damage's own start line, so the checks below see just what Death writes.
    log.Clear();
    int deathFollowUps = 0;
    player.PlayAnimation(PlayerAnimations::Death, [&deathFollowUps] { ++deathFollowUps; });

    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Death"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Figure"));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "<color=#FFAA00>PA: Starting animation : Death </color>",
                               "<color=#FF0000>PA: Interrupt Animation : Damage</color>",
                           }));
    EXPECT_EQ(ClipOnTrack0(), "hit") << "nothing new to show";
    EXPECT_EQ(FramesUntil([&deathFollowUps] { return deathFollowUps > 0; }), 1);
    // Forty frames go past the end of the 30-frame hit, where the dropped follow-up would have
    // run.
    StepFrames(40);
    EXPECT_EQ(deathFollowUps, 1);
    EXPECT_EQ(followUps, 0) << "the death was started, so the damage's follow-up was dropped";
}

// Because the pending follow-up is cleared before its action runs, the one registered from inside
// the action survives. strike ends at frame 60 and starts hit, whose 30 frames bring the second
// count at frame 90.
TEST_F(PlayerSkeletonAnimationTest, AFollowUpMayStartTheNextAnimationAndKeepItsOwn) {
    player.PlayAnimation(PlayerAnimations::DaggerAttack, [this] {
        ++followUps;
        player.PlayAnimation(PlayerAnimations::Damage, [this] { ++followUps; });
    });
    StepFrames(60);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(ClipOnTrack0(), "hit");
    EXPECT_TRUE(player.HasPendingFollowUp());
    StepFrames(30);
    EXPECT_EQ(followUps, 2);
    EXPECT_TRUE(std::none_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.text.find("Interrupt") != std::string::npos;
    })) << "the attack's follow-up was no longer pending when it started the next animation";
}

} // namespace
