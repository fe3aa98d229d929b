/*
 * Checks when single tweens move, what values they write and how they end, on their own or by
 * being killed. Tests start tweens on Tweened values, advance the engine frame by frame and
 * compare values, write counts and completion counts. The counts matter because a finished or
 * killed tween must leave its value alone, which the value itself can't show. Tweens belong to an
 * engine, so two tests run a second engine beside or after the first.
 */
#include "TweenScene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace TweenTest;
using Platform::Ease;
using Platform::Tweens;
using ::testing::ElementsAre;

using TweenTiming = TweenScene;
using TweenKilling = TweenScene;

TEST_F(TweenTiming, MovesFromItsStartValueToTheTargetAndCompletesOnce) {
    Tweened tweened{.value = 10};
    const Platform::TweenHandle handle = tweened.To(20, 1);

    // A quarter of the way from 10 to 20 is 2.5 per frame, so the target is reached in the fourth
    // frame.
    EXPECT_THAT(Trace(tweened, 3), ElementsAre(12.5f, 15, 17.5f));
    EXPECT_EQ(tweened.completions, 0);
    EXPECT_TRUE(Tweens::IsPlaying(handle));
    EXPECT_THAT(Trace(tweened, 3), ElementsAre(20, 20, 20));
    EXPECT_EQ(tweened.completions, 1);
    // One write per frame up to the end and none in the two frames after it.
    EXPECT_EQ(tweened.writes, 4);
    EXPECT_FALSE(Tweens::IsPlaying(handle));
}

TEST_F(TweenTiming, FirstMovesInTheFrameAfterTheOneThatStartedIt) {
    Tweened tweened;
    std::vector<std::string> seen;
    auto& hooks = Platform::CreateObject("Hooks").AddComponent<Hooks>();
    hooks.onUpdate = [&] {
        // Limits the start to the first frame; otherwise each Update would start another tween on
        // the same value.
        if (Platform::Time::FrameCount() == 1) {
            tweened.To(1, 1);
        }
        seen.push_back("update " + std::to_string(tweened.value));
    };
    hooks.onLateUpdate = [&] { seen.push_back("late " + std::to_string(tweened.value)); };

    StepFrames(2);

    // Between Update and LateUpdate, and not in the frame it was made.
    EXPECT_THAT(seen, ElementsAre("update 0.000000", "late 0.000000", "update 0.000000", "late 0.250000"));
}

TEST_F(TweenTiming, EaseShapesTheWay) {
    Tweened tweened;
    tweened.To(8, 1).SetEase(Ease::easeInQuad);

    // The eased progress is t squared: at 0.25 it is 0.0625, times 8 = 0.5.
    EXPECT_THAT(Trace(tweened, 4), ElementsAre(0.5f, 2, 4.5f, 8));
}

TEST_F(TweenTiming, UnderTimeScaleZeroOnlyRealTimeTweensMove) {
    Tweened game;
    Tweened real;
    game.To(1, 1);
    real.To(1, 1).SetUnscaled();
    engine.GetClock().timeScale = 0;

    StepFrames(2);
    EXPECT_EQ(game.value, 0);
    EXPECT_EQ(real.value, 0.5f);

    engine.GetClock().timeScale = 1;
    StepFrames(2);
    // Two frames of 0.25 s since the clock resumed; the frozen frames aren't made up for.
    EXPECT_EQ(game.value, 0.5f);
    EXPECT_EQ(real.completions, 1);
}

TEST_F(TweenTiming, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Tweened tweened;
    tweened.To(1, 1).SetDelay(0.4f);

    StepFrames(1);
    EXPECT_EQ(tweened.writes, 0);
    tweened.value = 0.5f; // moved by something else while the tween waits

    // The delay ends 0.1 s into the second frame, and the rest of that frame already counts.
    StepFrames(1);
    // The start value is the 0.5 set above, so a tenth of the way to 1 gives 0.5 + 0.5 x 0.1 =
    // 0.55.
    EXPECT_FLOAT_EQ(tweened.value, 0.55f);
    StepFrames(3);
    // At 1.25 s the tween has run for 0.85 s of its 1 s. The next frame would bring it to 1.1 s,
    // and the value is held at the target.
    EXPECT_EQ(tweened.completions, 0);
    StepFrames(1);
    EXPECT_EQ(tweened.completions, 1);
    EXPECT_EQ(tweened.value, 1);
}

TEST_F(TweenTiming, LoopsReplayFromTheStartAndCompleteAfterTheLast) {
    Tweened tweened;
    tweened.To(1, 0.5f).SetLoops(2);

    // The second loop starts from the first start value, 0. Reading the value again would find 1
    // and leave nothing to move.
    EXPECT_THAT(Trace(tweened, 3), ElementsAre(0.5f, 1, 0.5f));
    EXPECT_EQ(tweened.completions, 0);
    EXPECT_THAT(Trace(tweened, 2), ElementsAre(1, 1));
    EXPECT_EQ(tweened.completions, 1);
}

TEST_F(TweenTiming, ACompletionCallbackMayStartTheNextTween) {
    Tweened first;
    Tweened second;
    first.To(1, 0.25f).OnComplete([&] { second.To(1, 0.5f); });

    // The second tween is made in frame 1, while the first completes, and makes its first move in
    // frame 2.
    EXPECT_THAT(Trace(second, 3), ElementsAre(0, 0.5f, 1));
}

TEST_F(TweenTiming, EachEngineRunsOnlyItsOwnTweens) {
    Tweened outer;
    outer.To(1, 1);
    {
        Platform::HeadlessBackend innerBackend{FRAME};
        Platform::Engine inner{&innerBackend};
        Tweened own;
        own.To(1, 1);
        inner.Step();
        EXPECT_EQ(own.value, 0.25f);
        EXPECT_EQ(outer.value, 0);
    }
    engine.Step();
    EXPECT_EQ(outer.value, 0.25f);
}

// Uses no fixture because the engine has to be destroyed halfway through. The optional reuses its
// storage, so an engine's address alone can't tell whether a tween belongs to the engine now
// running.
TEST(TweenEngines, ATweenDiesWithItsEngineEvenWhenTheNextOneTakesItsPlace) {
    Platform::HeadlessBackend backend{FRAME};
    std::optional<Platform::Engine> engine(std::in_place, &backend);
    Tweened tweened;
    tweened.To(1, 1);
    engine->Step();

    engine.reset();
    engine.emplace(&backend); // the same storage, so the same address
    Tweened fresh;
    fresh.To(1, 1);
    engine->Step();

    // The single write comes from the first engine's only step.
    EXPECT_EQ(tweened.writes, 1);
    EXPECT_EQ(fresh.value, 0.25f);
}

TEST_F(TweenKilling, KillStopsWhereItIsWithoutCompleting) {
    Tweened tweened;
    const Platform::TweenHandle handle = tweened.To(1, 1);
    StepFrames(2);

    EXPECT_TRUE(Tweens::Kill(handle));
    StepFrames(4);

    EXPECT_EQ(tweened.value, 0.5f);
    EXPECT_EQ(tweened.completions, 0);
    EXPECT_FALSE(Tweens::IsPlaying(handle));
    // A handle to a tween that has ended is harmless to use again; Kill just reports that there
    // was nothing to stop.
    EXPECT_FALSE(Tweens::Kill(handle));
}

TEST_F(TweenKilling, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    Tweened tweened;
    // -1 loops without end, so this tween never completes by itself. Kill with completion still
    // goes to the end value and completes once.
    const Platform::TweenHandle handle = tweened.To(3, 1).SetLoops(-1);
    StepFrames(1);

    EXPECT_TRUE(Tweens::Kill(handle, true));
    EXPECT_EQ(tweened.value, 3);
    EXPECT_EQ(tweened.completions, 1);

    StepFrames(4);
    EXPECT_EQ(tweened.value, 3);
    EXPECT_EQ(tweened.completions, 1);
}

TEST_F(TweenKilling, KillTargetStopsThatTargetsTweensOnly) {
    struct Case {
        bool complete;
        float killedValue;
        int killedCompletions;
    };
    for (const Case& c : {Case{false, 0.25f, 0}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.complete ? "with completion" : "without completion");
        // Only the addresses serve as targets. Both hold 0, so a comparison by value would mix up
        // the door and the chest.
        const int door = 0;
        const int chest = 0;
        Tweened doorOpen;
        Tweened doorFade;
        Tweened chestOpen;
        Tweened untargeted;
        doorOpen.To(1, 1).SetTarget(&door);
        doorFade.To(1, 1).SetTarget(&door);
        chestOpen.To(1, 1).SetTarget(&chest);
        untargeted.To(1, 1);
        StepFrames(1);

        EXPECT_EQ(Tweens::KillTarget(&door, c.complete), 2);
        // A null target matches nothing, not even the tween without a target, which is still
        // playing here.
        EXPECT_EQ(Tweens::KillTarget(static_cast<const void*>(nullptr), c.complete), 0);
        StepFrames(1);

        for (const Tweened* killed : {&doorOpen, &doorFade}) {
            EXPECT_EQ(killed->value, c.killedValue);
            EXPECT_EQ(killed->completions, c.killedCompletions);
        }
        EXPECT_EQ(chestOpen.value, 0.5f);
        EXPECT_EQ(untargeted.value, 0.5f);
        // The remaining tweens reach 1 s here. They write into locals of this pass, which are gone
        // once it ends, so none may still be running then.
        StepFrames(2); // the rest finish before the next case
    }
}

TEST_F(TweenKilling, ATweenMayKillItselfFromItsOwnSetter) {
    int completions = 0;
    float value = 0;
    Platform::TweenHandle handle;
    // The setter runs inside itself: the first frame writes 0.25, Kill then writes 1 through the
    // same setter, and v < 1 keeps that inner call from killing again. Back in the outer call, the
    // tween must neither write nor complete a second time.
    handle = Tweens::To([&] { return value; },
                        [&](float v) {
                            value = v;
                            if (v < 1) {
                                Tweens::Kill(handle, true);
                            }
                        },
                        1, 1)
                 .OnComplete([&] { ++completions; });

    StepFrames(3);

    EXPECT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsPlaying(handle));
}

TEST_F(TweenKilling, ATweenOnADestroyedObjectStopsWithoutTouchingIt) {
    auto& door = Platform::CreateObject("Door").AddComponent<Hooks>();
    // Lives outside the door object, so writes can still be counted after the object is gone.
    Tweened tweened;
    const Platform::TweenHandle handle = tweened.To(1, 1).SetTarget(&door);
    StepFrames(1);

    Platform::Destroy(door.GetObject());
    StepFrames(1); // the object lives until the end of this frame, so the tween still moves
    EXPECT_EQ(tweened.writes, 2);
    StepFrames(4);

    EXPECT_EQ(tweened.writes, 2);
    EXPECT_EQ(tweened.completions, 0);
    EXPECT_FALSE(Tweens::IsPlaying(handle));
}

} // namespace
