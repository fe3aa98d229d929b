/*
 * Checks the order and the frame in which a sequence runs its tweens, pauses and callbacks. The
 * fixture's helpers build steps that write to a shared journal, and tests advance the engine in
 * quarter-second frames and compare the whole journal, so a missing, repeated or misplaced entry
 * fails. A sequence needs no start call; the next engine step plays it. Covered as well are loops,
 * killing with and without completion, destroyed targets and unscaled time.
 */
#include "TweenScene.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace TweenTest;
using Platform::Tweens;
using ::testing::ElementsAre;

// Journals every write, callback and completion as "<frame>:<what>".
class TweenSequence : public TweenScene {
protected:
    // Runs from 0 to 1, so the journaled value is the step's progress. The name is captured by
    // value because the setter runs long after this call has returned.
    Platform::Tween Step(const std::string& name, float duration) {
        return Tweens::To([] { return 0.0f; }, [this, name](float v) { Note(fmt::format("{}={}", name, v)); },
                          1, duration);
    }
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { Note(what); };
    }
    void Note(const std::string& what) {
        // The frame number is read when the entry is written, not when the callback is built.
        journal.push_back(fmt::format("{}:{}", engine.GetClock().frameCount, what));
    }

    // a over half a second, a quarter-second pause, a callback, then b over half a second.
    Platform::Sequence DoorSequence() {
        return Tweens::CreateSequence()
            .Append(Step("a", 0.5f))
            .AppendInterval(0.25f)
            .AppendCallback(Mark("call"))
            .Append(Step("b", 0.5f))
            .OnComplete(Mark("done"));
    }

    std::vector<std::string> journal;
};

TEST_F(TweenSequence, PlaysItsStepsOneAfterAnother) {
    const Platform::TweenHandle sequence = DoorSequence();

    StepFrames(4);
    EXPECT_TRUE(Tweens::IsPlaying(sequence));
    StepFrames(3);

    // The steps last 1.25 s, five frames. At 0.75 s the pause ends exactly on frame 3, so the
    // callback runs and b starts in that frame with no time left over, writing 0.
    EXPECT_THAT(journal, ElementsAre("1:a=0.5", "2:a=1", "3:call", "3:b=0", "4:b=0.5", "5:b=1", "5:done"));
    EXPECT_FALSE(Tweens::IsPlaying(sequence));
}

TEST_F(TweenSequence, TimeLeftByOneStepGoesToTheNext) {
    Tweens::CreateSequence().Append(Step("a", 0.1f)).Append(Step("b", 0.1f)).OnComplete(Mark("done"));

    StepFrames(1);

    // Both steps need 0.2 s together, less than one 0.25 s frame, so each writes its end value
    // once.
    EXPECT_THAT(journal, ElementsAre("1:a=1", "1:b=1", "1:done"));
}

TEST_F(TweenSequence, LoopsReplayEveryStepFromItsStart) {
    Tweens::CreateSequence()
        .Append(Step("a", 0.5f).OnComplete(Mark("a done")))
        .AppendCallback(Mark("call"))
        .SetLoops(2)
        .OnComplete(Mark("done"));

    StepFrames(6);

    // The step's own completion runs in both loops, the sequence's only after the last.
    EXPECT_THAT(journal, ElementsAre("1:a=0.5", "2:a=1", "2:a done", "2:call", "3:a=0.5", "4:a=1", "4:a done",
                                     "4:call", "4:done"));
}

TEST_F(TweenSequence, KillWithCompletionRunsWhatIsLeftInOrder) {
    const Platform::TweenHandle sequence = DoorSequence();
    StepFrames(1);
    journal.clear();

    EXPECT_TRUE(Tweens::Kill(sequence, true));
    StepFrames(3);

    // Kill does its work before it returns, so these entries still carry frame 1. The pause is
    // skipped, and the later frames add nothing.
    EXPECT_THAT(journal, ElementsAre("1:a=1", "1:call", "1:b=1", "1:done"));
}

TEST_F(TweenSequence, KillWithoutCompletionStopsAtOnce) {
    const Platform::TweenHandle sequence = DoorSequence();
    StepFrames(1);

    EXPECT_TRUE(Tweens::Kill(sequence));
    StepFrames(6);

    EXPECT_THAT(journal, ElementsAre("1:a=0.5"));
}

TEST_F(TweenSequence, ACallbackMayCompleteItsOwnSequence) {
    // Declared first because the callback captures it by reference. The assignment is complete
    // before the first frame runs the callback.
    Platform::TweenHandle sequence;
    sequence = Tweens::CreateSequence()
                   .AppendCallback([&] {
                       Note("call");
                       Tweens::Kill(sequence, true);
                   })
                   .Append(Step("a", 1))
                   .OnComplete(Mark("done"));

    StepFrames(3);

    // The callback is already under way when it kills the sequence, so it isn't run a second time.
    EXPECT_THAT(journal, ElementsAre("1:call", "1:a=1", "1:done"));
}

TEST_F(TweenSequence, AStepOnADestroyedObjectStopsTheWholeSequence) {
    Platform::Object& popup = Platform::CreateObject("Popup");
    Tweens::CreateSequence()
        .Append(Step("fade", 1).SetTarget(&popup))
        .AppendCallback(Mark("close popup"))
        .OnComplete(Mark("done"));
    StepFrames(1);

    Platform::Destroy(popup);
    StepFrames(6);

    // Destruction takes effect at the end of frame 2, so the fade still moves in that frame.
    // Afterwards neither the callback nor the completion runs.
    EXPECT_THAT(journal, ElementsAre("1:fade=0.25", "2:fade=0.5"));
}

TEST_F(TweenSequence, ATweenThatHasStartedStaysOutAndPlaysOnAlone) {
    Platform::LogCapture log;
    Tweened alone;
    const Platform::Tween tween = alone.To(1, 1);
    StepFrames(1);

    const Platform::TweenHandle sequence = Tweens::CreateSequence().Append(tween).OnComplete(Mark("done"));
    StepFrames(1);

    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "only before it has started"));
    EXPECT_TRUE(Tweens::IsPlaying(tween));
    // 0.5 after two frames means one move per frame: the sequence doesn't drive the tween as well.
    EXPECT_EQ(alone.value, 0.5f);
    EXPECT_FALSE(Tweens::IsPlaying(sequence));
    // With its only step refused the sequence is empty, and it completes in its first frame.
    EXPECT_THAT(journal, ElementsAre("2:done"));
}

TEST_F(TweenSequence, RealTimeSequencesPlayOnUnderTimeScaleZero) {
    // Set on the sequence, not on the step, and it governs the step too.
    Tweens::CreateSequence().Append(Step("a", 0.5f)).SetUnscaled();
    engine.GetClock().timeScale = 0;

    StepFrames(2);

    EXPECT_THAT(journal, ElementsAre("1:a=0.5", "2:a=1"));
}

} // namespace
