/*
 * Checks the timing of tracks: when clips begin, complete, loop, queue and get dropped. The tests
 * set or add clips, step the engine, and compare completions written as clip@frame with frames
 * worked out from the durations. Two tests near the end drive a state directly with seconds
 * instead, to see how time left over at a clip's end is spent. Listeners matter here because they
 * may start new clips while the state is still updating.
 */
#include "SkeletonTest.h"
#include "platform/services/Log.h"

#include "../core/Cue.h"

#include <functional>

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::TrackEntry;
using Strings = std::vector<std::string>;

using SkeletonState = SkeletonTest::Figure;

// Frames are 1/60 s: idle and attack last 30 frames, hit and damage 15, vanish and death 60.

TEST_F(SkeletonState, QueuedClipsCompleteOneAfterAnotherOnTheRightFrames) {
    NoteCompletions();
    Strings own;
    for (const char* clip : {"attack", "hit", "death"}) {
        const auto entry = clip == std::string("attack") ? State().SetAnimation(0, clip, false)
                                                         : State().AddAnimation(0, clip, false);
        ASSERT_TRUE(entry);
        // The clip name is captured by value because the loop variable changes before the listener
        // runs.
        entry->onComplete.Add([&own, clip](const TrackEntry&) { own.push_back(clip); });
    }
    // One frame short of attack's 30, so nothing may have completed yet.
    StepFrames(29);
    EXPECT_EQ(completions, Strings{});
    StepFrames(200);
    // Each clip starts where the one before ended: 30, then 30 + 15 = 45, then 45 + 60 = 105. No
    // frame is lost at a changeover.
    EXPECT_EQ(completions, (Strings{"attack@30", "hit@45", "death@105"}));
    EXPECT_EQ(own, (Strings{"attack", "hit", "death"}));
    // The last one holds its end until something replaces it.
    EXPECT_EQ(State().CurrentClip(0)->name, "death");
    EXPECT_TRUE(State().Current(0)->IsComplete());
}

TEST_F(SkeletonState, EachEntryReportsBeforeTheState) {
    Strings order;
    // The state's listener is added first, so the expected order cannot come from the order of
    // subscription.
    State().onComplete.Add([&order](const TrackEntry&) { order.push_back("state"); });
    State().SetAnimation(0, "hit", false)->onComplete.Add([&order](const TrackEntry&) {
        order.push_back("entry");
    });
    StepFrames(15);
    EXPECT_EQ(order, (Strings{"entry", "state"}));
}

TEST_F(SkeletonState, SetAnimationReplacesWhatPlaysAndDropsTheQueue) {
    NoteCompletions();
    State().SetAnimation(0, "attack", false);
    State().AddAnimation(0, "hit", false);
    StepFrames(10);
    State().SetAnimation(0, "damage", false);
    StepFrames(100);
    // Damage is set after frame 10 and lasts 15 frames, hence 25. Neither the replaced attack nor
    // the queued hit reports anything.
    EXPECT_EQ(completions, Strings{"damage@25"});
}

TEST_F(SkeletonState, ALoopNeverCompletes) {
    NoteCompletions();
    State().SetAnimation(0, "idle", true);
    StepFrames(300);
    EXPECT_EQ(completions, Strings{});
    // 300 frames are exactly ten passes of 30, so the time within the clip is back at 0, within
    // rounding.
    EXPECT_NEAR(State().Current(0)->AnimationTime(), 0, 1e-9);
}

// The table marks idle as looping and attack as not; both are played the other way round, and the
// argument wins.
TEST_F(SkeletonState, TheLoopFlagOfThePlayDecidesNotTheTable) {
    NoteCompletions();
    State().SetAnimation(0, "idle", false);
    State().SetAnimation(1, "attack", true);
    StepFrames(100);
    EXPECT_EQ(completions, Strings{"idle@30"});
}

TEST_F(SkeletonState, AClipQueuedAfterALoopStartsWhenThePassItIsInEnds) {
    NoteCompletions();
    State().SetAnimation(0, "idle", true);
    // Frame 40 is inside the second pass, which runs from 30 to 60. The queued clip must therefore
    // start at frame 60 and complete at 60 + 15 = 75.
    StepFrames(40);
    State().AddAnimation(0, "hit", false);
    StepFrames(19);
    EXPECT_EQ(State().CurrentClip(0)->name, "idle");
    engine.Step();
    EXPECT_EQ(State().CurrentClip(0)->name, "hit");
    StepFrames(30);
    EXPECT_EQ(completions, Strings{"hit@75"});
}

TEST_F(SkeletonState, AClipQueuedAfterAFinishedOneStartsAtOnce) {
    NoteCompletions();
    State().SetAnimation(0, "hit", false);
    StepFrames(50);
    // Hit ended 35 frames ago. That idle time must not count towards damage, which still needs its
    // full 15 frames.
    State().AddAnimation(0, "damage", false);
    StepFrames(20);
    // Queued between frames 50 and 51, it starts in frame 51, as a clip set then would.
    EXPECT_EQ(completions, (Strings{"hit@15", "damage@65"}));
}

TEST_F(SkeletonState, ADelayWaitsBeforeTheClipAndShowsNothingMeanwhile) {
    NoteCompletions();
    // The delay of 0.5 s is 30 frames even on an empty track, so hit completes at 30 + 15 = 45.
    State().AddAnimation(0, "hit", false, 0.5);
    StepFrames(29);
    EXPECT_EQ(body.transform.localPosition, (Platform::Vector3{1, 2, 0}));
    StepFrames(31);
    EXPECT_EQ(completions, Strings{"hit@45"});

    State().SetAnimation(1, "attack", false);
    // Here the delay counts from the end of attack: 60 + 30 = 90, then 15 frames of waiting and 15
    // of damage make 120.
    State().AddAnimation(1, "damage", false, 0.25);
    StepFrames(60);
    EXPECT_EQ(completions, (Strings{"hit@45", "attack@90", "damage@120"}));
}

// As a menu figure plays its script: each clip in turn, on a track of its own, the last one looping.
TEST_F(SkeletonState, ASequenceChainedFromCompletionsReportsEachClipAndEndsInItsLoop) {
    const Strings clips{"attack", "hit", "idle"};
    Strings reported;
    // A std::function so that the lambda can call itself from a completion listener. It clears the
    // tracks while the state is reporting, so the state must tolerate that.
    std::function<void(std::size_t)> start = [&](std::size_t i) {
        State().ClearTracks();
        const bool last = i + 1 == clips.size();
        const auto entry = State().AddAnimation(static_cast<int>(i), clips[i], last);
        // The index is copied because this call to start has returned by the time the clip
        // completes. The last clip loops and so never completes, which keeps i + 1 within the
        // list.
        entry->onComplete.Add([&, i](const TrackEntry&) {
            reported.push_back(fmt::format("{}@{}", i, engine.GetClock().frameCount));
            start(i + 1);
        });
    };
    start(0);
    // An update of zero seconds must not use up any of the clip: the first completion is still due
    // at frame 30.
    State().Update(0);
    StepFrames(600);
    EXPECT_EQ(reported, (Strings{"0@30", "1@45"}));
    EXPECT_EQ(State().CurrentClip(2)->name, "idle");
    EXPECT_FALSE(State().Current(0));
}

using CoreTest::Cue;

class SetInsideAFrame : public SkeletonState, public ::testing::WithParamInterface<bool> {};

TEST_P(SetInsideAFrame, TheClipFirstMovesInTheNextFrameWhicheverComponentUpdatesFirst) {
    const bool cueFirst = GetParam();
    Platform::Object& stage = Platform::CreateObject("Stage");
    // Adds the cue either before or after the skeleton, so that both component orders are tried.
    Cue* cue = cueFirst ? &stage.AddComponent<Cue>() : nullptr;
    auto& dancer = stage.AddComponent<Platform::SkeletonAnimation>();
    cue = cue ? cue : &stage.AddComponent<Cue>();
    // Has to come before the frames are stepped, since the cue's action uses the returned entry
    // without checking it.
    ASSERT_TRUE(dancer.ReadClips(Platform::Json::parse(SkeletonTest::CLIPS), "figures/test"));
    Strings done;
    cue->action = [&] {
        dancer.State().SetAnimation(0, "hit", false)->onComplete.Add([&](const TrackEntry&) {
            done.push_back(fmt::format("hit@{}", engine.GetClock().frameCount));
        });
    };
    StepFrames(20);
    // Hit needs 15 frames, so ending in frame 16 means the frame in which it was set did not
    // count, in either order.
    EXPECT_EQ(done, Strings{"hit@16"});
}

INSTANTIATE_TEST_SUITE_P(SkeletonState, SetInsideAFrame, ::testing::Bool(), [](const auto& info) {
    return info.param ? "CueBeforeSkeleton" : "CueAfterSkeleton";
});

TEST_F(SkeletonState, ClearingATrackDropsItsEntriesWithoutCompletingThem) {
    NoteCompletions();
    State().SetAnimation(0, "attack", false);
    State().AddAnimation(0, "hit", false);
    State().SetAnimation(1, "damage", false);
    StepFrames(5);
    // After 5 frames attack is unfinished; clearing removes it along with the queued hit. Damage
    // is cleared at frame 10, before its 15 are up.
    State().ClearTrack(0);
    EXPECT_FALSE(State().CurrentClip(0));
    StepFrames(5);
    State().ClearTracks();
    StepFrames(60);
    EXPECT_EQ(completions, Strings{});
    EXPECT_FALSE(State().CurrentClip(1));
}

TEST_F(SkeletonState, TellsTheClipOnATrackAndItsDuration) {
    EXPECT_FALSE(State().CurrentClip(0));
    State().SetAnimation(0, "death", false);
    ASSERT_TRUE(State().CurrentClip(0));
    EXPECT_EQ(State().CurrentClip(0)->duration, 1.0);
    EXPECT_FALSE(State().CurrentClip(1));
    // A negative track is answered with no clip, just like an empty one.
    EXPECT_FALSE(State().CurrentClip(-1));
}

struct TimeCase {
    const char* name;
    float timeScale;
    double clockScale;
    int frames;
    // Expected seconds: frames / 60 times both scales. SlowGame gives 12 / 60 * 1 * 0.5 = 0.1.
    double trackTime;
};

class TimeScale : public SkeletonState, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeScale, TheStateAdvancesByScaledGameTime) {
    skeleton.timeScale = GetParam().timeScale;
    engine.GetClock().timeScale = GetParam().clockScale;
    State().SetAnimation(0, "death", false);
    StepFrames(GetParam().frames);
    EXPECT_NEAR(State().Current(0)->TrackTime(), GetParam().trackTime, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(SkeletonState, TimeScale,
                         ::testing::Values(TimeCase{"AsTheGame", 1, 1, 12, 0.2},
                                           TimeCase{"TwiceAsFast", 2, 1, 12, 0.4},
                                           TimeCase{"SlowGame", 1, 0.5, 12, 0.1},
                                           TimeCase{"GamePaused", 1, 0, 12, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SkeletonState, AnUnknownClipOrTrackIsLoggedAndLeavesTheTrackAsItWas) {
    State().SetAnimation(0, "attack", false);
    const LogCapture log;
    EXPECT_FALSE(State().SetAnimation(0, "dance", false));
    // Tracks are numbered from 0, so MAX_TRACKS, which is 8, is the first number out of range.
    EXPECT_FALSE(State().AddAnimation(Platform::AnimationState::MAX_TRACKS, "hit", false));
    EXPECT_FALSE(State().SetAnimation(-1, "hit", false));
    EXPECT_EQ(State().CurrentClip(0)->name, "attack");
    EXPECT_EQ(log.CountOf(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SkeletonAnimation on 'Figure': no clip 'dance'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no track 8"));
}

TEST_F(SkeletonState, UpdateMovesATrackOnByTheTimeGiven) {
    Platform::SkeletonClipTable clips;
    ASSERT_TRUE(clips.Read(Platform::Json::parse(SkeletonTest::CLIPS), "figures/test"));
    Platform::AnimationState state(clips);
    Strings done;
    state.onComplete.Add([&done](const TrackEntry& entry) { done.push_back(entry.Clip().name); });
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "hit", false);
    state.Update(0.6);
    EXPECT_EQ(done, Strings{"attack"});
    // Attack uses 0.5 of the 0.6 s and the remaining 0.1 s goes to the queued clip, so 0.15 s more
    // completes hit at 0.25.
    EXPECT_NEAR(state.Current(0)->TrackTime(), 0.1, 1e-9);
    state.Update(0.15);
    EXPECT_EQ(done, (Strings{"attack", "hit"}));
}

TEST_F(SkeletonState, AnEntryBegunByAListenerWaitsForTheNextUpdate) {
    Platform::SkeletonClipTable clips;
    ASSERT_TRUE(clips.Read(Platform::Json::parse(SkeletonTest::CLIPS), "figures/test"));
    Platform::AnimationState state(clips);
    std::shared_ptr<TrackEntry> followUp;
    state.SetAnimation(0, "attack", false)->onComplete.Add([&](const TrackEntry&) {
        // Begun on a later track in the middle of an update. Unlike a queued clip, it gets none of
        // the 0.1 s left over, so its time stays 0 until the next update.
        followUp = state.SetAnimation(1, "hit", false);
    });
    state.Update(0.6);
    ASSERT_TRUE(followUp);
    EXPECT_EQ(followUp->TrackTime(), 0);
    state.Update(0.1);
    EXPECT_NEAR(followUp->TrackTime(), 0.1, 1e-9);
}

} // namespace
