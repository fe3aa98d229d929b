// The interface's figures: a sequence player and the intro-then-idle starter, over a SkeletonGraphic
// whose clips last round numbers of tenth-of-a-second frames.

#include "game/characters/SkeletalAnimationWrapper.h"
#include "game/characters/SkeletonUiStarter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// At 0.1 s a frame, wave takes 3 frames, bow 2, cheer 4, intro 5 and one round of idle 10. The
// frame counts in the tests are worked out from these, so changing a duration moves them.
constexpr const char* CLIPS = R"([
    {"name": "wave", "duration": 0.3, "pose": "lunge"},
    {"name": "bow", "duration": 0.2, "pose": "bob"},
    {"name": "cheer", "duration": 0.4, "pose": "flash", "color": "#FFD700"},
    {"name": "intro", "duration": 0.5, "pose": "bob"},
    {"name": "idle", "duration": 1, "loop": true, "pose": "bob"}
])";

class InterfaceFigureTest : public ::testing::Test {
protected:
    InterfaceFigureTest() { EXPECT_TRUE(skeleton.ReadClips(Platform::Json::parse(CLIPS), "test figure")); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    // The clip on track `track`, or "".
    std::string ClipOn(int track) {
        const auto entry = skeleton.State().Current(track);
        return entry ? entry->Clip().name : "";
    }

    Platform::LogCapture log;
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    Platform::Object& figure = Platform::CreateObject("Figure");
    Platform::Image& body = Platform::CreateObject("Body", &figure).AddComponent<Platform::Image>();
    Platform::SkeletonGraphic& skeleton = figure.AddComponent<Platform::SkeletonGraphic>();
};

class SequencePlayer : public InterfaceFigureTest {
protected:
    // The figure goes while the counters its callbacks write to are still here.
    ~SequencePlayer() override { engine.DestroyImmediate(figure); }

    // The component is added and filled in while the figure is inactive, because enabling is the
    // moment that reads the mix and the default track. SetActive(true) then does that in one go,
    // and -1 starts no track. Deactivating the figure before the component exists also keeps that
    // step out of the disabled count.
    SkeletalAnimationWrapper& Wrapper(int defaultTrack = -1) {
        figure.SetActive(false);
        auto& made = figure.AddComponent<SkeletalAnimationWrapper>();
        made.uiSkeleton = skeleton;
        made.animationTracks = {{{"wave", "bow", "cheer"}}, {{"idle"}}};
        made.defaultTrackWhenEnabled = defaultTrack;
        made.defaultMixValue = 0.1f;
        made.onSubTrackChanged = [this](int index) { subTracks.push_back(index); };
        made.onCompleted = [this] { ++completed; };
        made.disabledCallback = [this] { ++disabled; };
        figure.SetActive(true);
        return made;
    }

    std::vector<int> subTracks;
    std::vector<int> clipsEnded;
    int completed = 0;
    int disabled = 0;
};

// No frame is stepped, so the mix, the first clip and the sub-track report all come from the
// enabling itself.
TEST_F(SequencePlayer, WhenEnabledSetsTheMixAndStartsTheDefaultTrackAtOnce) {
    SkeletalAnimationWrapper& wrapper = Wrapper(0);
    EXPECT_FLOAT_EQ(skeleton.State().defaultMix, 0.1f);
    EXPECT_EQ(ClipOn(0), "wave");
    EXPECT_EQ(wrapper.CurrentSubTrack(), 0);
    EXPECT_EQ(subTracks, std::vector<int>{0});
    EXPECT_EQ(wrapper.UiSkeleton(), &skeleton);
}

// wave ends on frame 3 and bow on frame 5; cheer then repeats through 30 more frames, over seven
// rounds of 0.4 s, without reporting an end. The clip callback therefore gets 0 and 1, while
// onSubTrackChanged also gets 2.
TEST_F(SequencePlayer, ALoopingLastClipReportsEachSubTrackAndNeverCompletes) {
    SkeletalAnimationWrapper& wrapper = Wrapper();
    wrapper.RunAnimation(0, [this](int index) { clipsEnded.push_back(index); });
    Frames(3);
    EXPECT_EQ(ClipOn(1), "bow") << "clip i plays on track i";
    Frames(2);
    EXPECT_EQ(ClipOn(2), "cheer");
    EXPECT_TRUE(skeleton.State().Current(2)->Loop());
    Frames(30);

    EXPECT_EQ(subTracks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(clipsEnded, (std::vector<int>{0, 1}));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(wrapper.CurrentSubTrack(), 2);
}

TEST_F(SequencePlayer, WithoutTheLoopTheSequenceCompletesAfterItsLastClip) {
    SkeletalAnimationWrapper& wrapper = Wrapper();
    wrapper.setLastAnimAsLoop = false;
    wrapper.RunAnimation(0, [this](int index) { clipsEnded.push_back(index); });
    Frames(8); // 0.3 + 0.2 + 0.4 seconds is nine frames
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(clipsEnded, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completed, 1);
}

// Track 0 is on its second clip when asked for again, so a restart would add another 0 to
// subTracks. Tracks 2 and -1 lie outside the two that exist.
TEST_F(SequencePlayer, TheTrackPlayingIsNotRestartedUnlessResettingIsAllowedAndUnknownTracksAreIgnored) {
    SkeletalAnimationWrapper& wrapper = Wrapper();
    wrapper.RunAnimation(0);
    Frames(3);
    wrapper.RunAnimation(0);
    wrapper.RunAnimation(2);
    wrapper.RunAnimation(-1);
    EXPECT_EQ(ClipOn(1), "bow");
    EXPECT_EQ(subTracks, (std::vector<int>{0, 1}));

    wrapper.resetAnimationWhenDisabled = true;
    wrapper.RunAnimation(1);
    wrapper.RunAnimation(0);
    // With resetting allowed, this repeated call restarts a track already playing and accounts for
    // the last 0; the two before it come from changing tracks.
    wrapper.RunAnimation(0);
    EXPECT_EQ(ClipOn(0), "wave");
    EXPECT_EQ(subTracks, (std::vector<int>{0, 1, 0, 0, 0}));
}

// idle takes over track 0 after one frame, cutting wave short. The 20 frames outlast the nine the
// old sequence needed, so a leftover end handler would have shown up in clipsEnded. The second 0
// in subTracks is idle's.
TEST_F(SequencePlayer, AnotherTrackReplacesTheSequenceAndItsEarlierClipsStartNothing) {
    SkeletalAnimationWrapper& wrapper = Wrapper();
    wrapper.RunAnimation(0, [this](int index) { clipsEnded.push_back(index); });
    Frames(1);
    wrapper.RunAnimation(1);
    Frames(20);
    EXPECT_EQ(ClipOn(0), "idle");
    EXPECT_TRUE(clipsEnded.empty());
    EXPECT_EQ(subTracks, (std::vector<int>{0, 0}));
}

TEST_F(SequencePlayer, TellsWhenDisabled) {
    SkeletalAnimationWrapper& wrapper = Wrapper();
    wrapper.Enable(false);
    EXPECT_EQ(disabled, 1);
}

TEST_F(InterfaceFigureTest, TheFigurePosesItsImagesOnRealTime) {
    engine.GetClock().timeScale = 0;
    skeleton.State().SetAnimation(0, "cheer", false);
    Frames(2); // halfway through the flash
    EXPECT_LT(body.color.b, 0.5f) << "tinted towards gold while the game stands still";
    skeleton.State().SetAnimation(0, "wave", false);
    skeleton.SetToSetupPose();
    EXPECT_EQ(body.color, Platform::Color::White());
    EXPECT_EQ(body.Rect().anchoredPosition, (Platform::Vector2{0, 0}));
}

class IntroThenIdle : public InterfaceFigureTest {
protected:
    IntroThenIdle() {
        // Set to 1 first, so the 0 read later must come from the starter, which is added after the
        // group it needs.
        group.alpha = 1;
        starter = &figure.AddComponent<SkeletonUiStarter>();
    }
    Platform::CanvasGroup& group = figure.AddComponent<Platform::CanvasGroup>();
    SkeletonUiStarter* starter = nullptr;
};

// Counting frames of 0.1 s: Start runs in frame 1, the intro begins in frame 2, the figure is
// still hidden in frame 4 (0.3 s after Start) and shown by frame 6 (0.5 s). The intro's five
// frames end at frame 7, so idle is in place by frame 9 and keeps looping through 30 more.
TEST_F(IntroThenIdle, HidesTheFigurePlaysTheIntroAfterAMomentShowsItThenLoopsTheIdle) {
    EXPECT_EQ(starter->uiSkeleton, &skeleton);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(starter->introAnimName, "intro");
    EXPECT_EQ(starter->loopAnimName, "idle");

    engine.GetClock().timeScale = 0; // interface time goes on
    Frames(1);                       // Start runs here; the intro waits 0.05 s
    EXPECT_EQ(ClipOn(0), "");
    Frames(1);
    EXPECT_EQ(ClipOn(0), "intro");
    EXPECT_FALSE(skeleton.State().Current(0)->Loop());
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 0) << "shown only 0.4 s after the start";
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    Frames(3);
    EXPECT_EQ(ClipOn(0), "idle");
    EXPECT_TRUE(skeleton.State().Current(0)->Loop());
    Frames(30);
    EXPECT_EQ(ClipOn(0), "idle");
}

// The shared fixture has the skeleton but no CanvasGroup; the starter logs the need and plays
// nothing, even after ten frames.
TEST_F(InterfaceFigureTest, AStarterWithoutItsGroupSaysWhatItNeeds) {
    figure.AddComponent<SkeletonUiStarter>();
    Frames(10);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "needs a SkeletonGraphic and a CanvasGroup"));
    EXPECT_EQ(ClipOn(0), "");
}

} // namespace
