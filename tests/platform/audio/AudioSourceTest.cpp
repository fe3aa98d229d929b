/*
 * Checks how an audio source turns its own state into calls on the audio device, and how its
 * position moves as the engine steps. The fixture joins an engine to a back-end that logs device
 * calls as text. Tests change the source, step whole frames of 1/60 s, then compare state, time
 * and the log taken since the last look. Voice numbers in the expected text count up from #1
 * within a test, so each extra or missing start shifts the later ones. Parameterised suites cover
 * positions, ways of silencing a source and refused requests.
 */
#include "platform/audio/AudioSource.h"

#include "RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

#include "../core/Cue.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using AudioTest::Calls;
using AudioTest::RecordingBackend;
using Platform::AudioClip;
using Platform::AudioSource;
using Platform::AudioSourceState;
using Platform::CreateObject;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Object;

// Must equal the delta that RecordingBackend::NextFrameDelta returns, because expected positions
// are written as multiples of it.
constexpr double FRAME = 1.0 / 60.0;
// Positions are sums of many 1/60 steps, which binary floating point cannot hold exactly, so they
// are compared with this margin.
constexpr double TOLERANCE = 1e-9;

AudioClip Clip(const char* name, double length) {
    return {.name = name, .length = length};
}

// One speaker on a recording back-end, stepped frame by frame.
class AudioSourceTest : public ::testing::Test {
protected:
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    // Plays `clip` and forgets the device calls that made it sound.
    void Start(const AudioClip& clip, bool looping = false) {
        // SetClip comes first because changing the clip stops and rewinds the source, and the loop
        // flag is set before Play so that it goes out with the first device call.
        source.SetClip(clip);
        source.SetLoop(looping);
        source.Play();
        // Emptying the log does not reset the voice counter: after a first Start the clip sounds
        // as voice #1, and the next voice is #2.
        backend.device.Take();
    }

    // Members are built in this order and destroyed in reverse. The engine takes the address of
    // the back-end, so the back-end has to come first and outlive it, and the speaker is created
    // only once there is an engine.
    RecordingBackend backend;
    Platform::Engine engine{&backend};
    Object& speaker = CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
};

// One row of the position table: the clip and settings, the number of frames to step, and the
// state and time expected afterwards.
struct PositionCase {
    const char* name;
    double length;
    bool loop;
    float pitch;
    double timeScale;
    int frames;
    bool playing;
    double time;
};

class Position : public AudioSourceTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(Position, FollowsRealTimeTimesPitch) {
    const auto& param = GetParam();
    // The game clock is scaled, yet a row with a scale of 0 still expects 30 frames of progress,
    // so a source must advance by real time and not by game time.
    engine.GetClock().timeScale = param.timeScale;
    source.SetPitch(param.pitch);
    Start(Clip("drone", param.length), param.loop);

    StepFrames(param.frames);

    EXPECT_EQ(source.IsPlaying(), param.playing);
    EXPECT_EQ(source.StateName(), param.playing ? "Playing" : "Stopped");
    EXPECT_NEAR(source.Time(), param.time, TOLERANCE);
}

// At 60 frames a second a 0.5 s clip lasts 30 frames, so frame 29 still plays and frame 30 ends it
// or wraps it to 0. A 1 s loop after 75 frames stands at 75 - 60 = 15 frames, and a 0.1 s loop of
// 6 frames after 61 has wrapped ten times with one frame left over. The rows that land exactly on
// the length also fail if rounding leaves the position just short of it.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, Position,
    ::testing::Values(PositionCase{"HalfWay", 1.0, false, 1, 1, 30, true, 30 * FRAME},
                      PositionCase{"TwiceAsFastAtPitchTwo", 2.0, false, 2, 1, 30, true, 60 * FRAME},
                      PositionCase{"RealTimeUnderAPausedGame", 1.0, false, 1, 0, 30, true, 30 * FRAME},
                      PositionCase{"OneFrameBeforeTheEnd", 0.5, false, 1, 1, 29, true, 29 * FRAME},
                      PositionCase{"EndsOnTheFrameThatReachesItsLength", 0.5, false, 1, 1, 30, false, 0},
                      PositionCase{"LoopWrapsToTheStart", 1.0, true, 1, 1, 75, true, 15 * FRAME},
                      PositionCase{"LoopWrapsExactlyAtItsLength", 0.5, true, 1, 1, 30, true, 0},
                      PositionCase{"LoopWrapsManyTimes", 0.1, true, 1, 1, 61, true, FRAME}),
    [](const auto& info) { return info.param.name; });

using CoreTest::Cue;

class StartedInsideAFrame : public AudioSourceTest, public ::testing::WithParamInterface<bool> {};

// The order in which components are added decides which updates first, so the parameter puts the
// cue before or after the source. Play called in mid-frame must leave the time at 0 for that frame
// in both orders; otherwise a source updating after the cue would be one frame ahead.
TEST_P(StartedInsideAFrame, FirstMovesInTheNextWhicheverComponentUpdatesFirst) {
    const bool cueFirst = GetParam();
    Object& stage = CreateObject("Stage");
    // A null pointer here means the source is to be added first, and the cue is then added after
    // it.
    Cue* cue = cueFirst ? &stage.AddComponent<Cue>() : nullptr;
    auto& played = stage.AddComponent<AudioSource>();
    cue = cue ? cue : &stage.AddComponent<Cue>();
    played.SetClip(Clip("drone", 1.0));
    cue->action = [&played] { played.Play(); };
    engine.Step();
    ASSERT_TRUE(played.IsPlaying());
    EXPECT_EQ(played.Time(), 0);
    // The cue clears its action when it runs it, so this second step does not call Play again and
    // rewind the clip.
    engine.Step();
    EXPECT_NEAR(played.Time(), FRAME, TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(AudioSource, StartedInsideAFrame, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CueBeforeSource" : "CueAfterSource"; });

TEST_F(AudioSourceTest, TheEndOfAClipStopsItsVoiceOnce) {
    Start(Clip("door_open", 0.5));
    StepFrames(29);
    EXPECT_EQ(backend.device.Take(), Calls{});
    // The clip ends on its 30th frame, the first of these five; the other four show that the stop
    // is not sent again.
    StepFrames(5);
    EXPECT_EQ(backend.device.Take(), Calls{"stop #1"});
    EXPECT_EQ(source.State(), AudioSourceState::Stopped);
}

TEST_F(AudioSourceTest, ALoopKeepsOneVoiceAcrossItsWraps) {
    Start(Clip("ambient", 0.25), true);
    // A 0.25 s clip is 15 frames long, so 100 frames wrap it six times. The device was told to
    // loop when the voice started, so no wrap needs a call.
    StepFrames(100);
    EXPECT_EQ(backend.device.Take(), Calls{});
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    Start(Clip("drone", 2.0));
    StepFrames(10);
    source.Pause();
    EXPECT_EQ(source.StateName(), "Paused");
    EXPECT_FALSE(source.IsPlaying());
    StepFrames(20);
    EXPECT_NEAR(source.Time(), 10 * FRAME, TOLERANCE);

    source.UnPause();
    EXPECT_EQ(source.StateName(), "Playing");
    StepFrames(10);
    EXPECT_NEAR(source.Time(), 20 * FRAME, TOLERANCE);
    // Pausing keeps the voice and resumes the same one; a stop followed by a new play would show
    // up here as voice #2.
    EXPECT_EQ(backend.device.Take(), (Calls{"pause #1", "resume #1"}));
}

TEST_F(AudioSourceTest, PauseAndUnPauseDoNothingWhenThereIsNothingToHold) {
    source.SetClip(Clip("drone", 2.0));
    source.Pause();
    EXPECT_EQ(source.State(), AudioSourceState::Stopped);
    Start(Clip("drone", 2.0));
    // The source is already playing, so this must not send a resume to the device.
    source.UnPause();
    EXPECT_EQ(backend.device.Take(), Calls{});
}

// Two separate holds act on a voice, the application's and the source's own, and it is heard only
// when neither is set. The application's hold freezes the time but leaves the state at Playing.
TEST_F(AudioSourceTest, ApplicationPauseHoldsEverySoundAndKeepsTheSourcesOwnPause) {
    Start(Clip("drone", 2.0));
    StepFrames(10);
    // The event waits in the queue until the next step polls it. The time stays at exactly 10
    // frames, so the hold must take effect before that step moves the source.
    backend.Queue(Platform::AppPauseEvent{true});
    StepFrames(20);
    EXPECT_NEAR(source.Time(), 10 * FRAME, TOLERANCE);
    EXPECT_EQ(source.State(), AudioSourceState::Playing);

    // Paused by the game while the application was away: coming back must not make it heard.
    source.Pause();
    backend.Queue(Platform::AppPauseEvent{false});
    StepFrames(10);
    EXPECT_NEAR(source.Time(), 10 * FRAME, TOLERANCE);
    // The log has three pauses and no resume: the application's return may repeat the pause but
    // must not lift it while the source is still paused.
    EXPECT_EQ(backend.device.Take(), (Calls{"pause #1", "pause #1", "pause #1"}));

    source.UnPause();
    StepFrames(10);
    EXPECT_NEAR(source.Time(), 20 * FRAME, TOLERANCE);
    EXPECT_EQ(backend.device.Take(), Calls{"resume #1"});
}

TEST_F(AudioSourceTest, AClipStartedWhileTheApplicationIsAwayStartsHeld) {
    source.SetClip(Clip("drone", 2.0));
    backend.Queue(Platform::AppPauseEvent{true});
    // This step delivers the pause while nothing is sounding, so the device gets no call until
    // Play, which starts the voice and holds it at once.
    engine.Step();
    source.Play();
    EXPECT_EQ(backend.device.Take(), (Calls{"play drone #1 volume 1 pitch 1 at 0", "pause #1"}));
}

// One way to silence a source. The action gets the engine, the object and the source, and uses
// only those it needs.
struct GoneCase {
    const char* name;
    std::function<void(Platform::Engine&, Object&, AudioSource&)> silence;
};

class GoingAway : public AudioSourceTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoingAway, StopsEveryVoiceOfTheSource) {
    Start(Clip("drone", 2.0), true);
    source.PlayOneShot(Clip("ui_tap", 0.1));
    // Three frames are 0.05 s, so the 0.1 s one-shot is still sounding as voice #2 when the source
    // is silenced.
    StepFrames(3);
    backend.device.Take();

    GetParam().silence(engine, speaker, source);

    EXPECT_EQ(backend.device.Take(), (Calls{"stop #1", "stop #2"}));
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, GoingAway,
    ::testing::Values(GoneCase{"Disabled", [](auto&, auto&, AudioSource& s) { s.SetEnabled(false); }},
                      GoneCase{"ObjectDeactivated", [](auto&, Object& o, auto&) { o.SetActive(false); }},
                      GoneCase{"ObjectDestroyed",
                               [](Platform::Engine& e, Object& o, auto&) {
                                   Platform::Destroy(o);
                                   // Destroy takes effect at the end of a frame, so the voices
                                   // stop only once a frame has run.
                                   e.Step();
                               }},
                      GoneCase{"Stopped", [](auto&, auto&, AudioSource& s) { s.Stop(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioSourceTest, DisablingRewindsAndForgetsThePause) {
    Start(Clip("drone", 2.0));
    StepFrames(10);
    source.Pause();
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_EQ(source.State(), AudioSourceState::Stopped);
    EXPECT_EQ(source.Time(), 0);
}

// Settings made before Play cause no calls of their own and travel with the play call. Afterwards
// each change of loudness is sent at once: muting sends 0, unmuting sends the kept 0.25, and a
// volume of 3 is limited to 1.
TEST_F(AudioSourceTest, TellsTheDeviceWhatToPlayAndHowLoud) {
    source.SetClip(Clip("ambient_dungeon", 40.0));
    source.SetVolume(0.5f);
    source.SetPitch(0.5f);
    source.SetLoop(true);
    source.SetTime(12.5);
    source.Play();
    source.SetVolume(0.25f);
    source.SetMute(true);
    source.SetMute(false);
    source.SetVolume(3);
    EXPECT_EQ(backend.device.Take(),
              (Calls{"play ambient_dungeon #1 volume 0.5 pitch 0.5 loop at 12.5", "volume #1 0.25",
                     "volume #1 0", "volume #1 0.25", "volume #1 1"}));
}

// The device takes pitch, loop and offset only when a voice starts, so changing one of them stops
// the voice and plays a new one from the current position. Here 30 frames at pitch 1 give 0.5 s,
// which the restarts for pitch and loop both keep.
TEST_F(AudioSourceTest, ChangesTheDeviceTakesAtTheStartRestartTheVoiceWhereItIs) {
    Start(Clip("drone", 2.0));
    StepFrames(30);
    source.SetPitch(1); // unchanged: nothing to do
    source.SetLoop(false);
    source.SetPitch(2);
    source.SetLoop(true);
    source.SetTime(1.5);
    EXPECT_EQ(backend.device.Take(), (Calls{"stop #1", "play drone #2 volume 1 pitch 2 at 0.5", "stop #2",
                                            "play drone #3 volume 1 pitch 2 loop at 0.5", "stop #3",
                                            "play drone #4 volume 1 pitch 2 loop at 1.5"}));
    EXPECT_EQ(source.Time(), 1.5);
}

TEST_F(AudioSourceTest, PlayStartsWhereTheTimeWasSetOrRestartsWhatPlays) {
    source.SetClip(Clip("drone", 2.0));
    source.SetTime(5); // beyond the clip: its end
    EXPECT_EQ(source.Time(), 2.0);
    source.SetTime(0.75);
    source.Play();
    StepFrames(6);
    // A source that is already playing restarts from 0, not from the 0.75 set earlier or the point
    // it has reached.
    source.Play();
    EXPECT_EQ(backend.device.Take(), (Calls{"play drone #1 volume 1 pitch 1 at 0.75", "stop #1",
                                            "play drone #2 volume 1 pitch 1 at 0"}));
    EXPECT_EQ(source.Time(), 0);
}

// The pause holds both the clip, voice #1, and the one-shot, voice #2. Play replaces the clip's
// voice with a new one from 0, but the one-shot must resume where it was held, not be lost or
// restarted.
TEST_F(AudioSourceTest, PlayEndsAPause) {
    Start(Clip("drone", 2.0));
    source.PlayOneShot(Clip("ui_tap", 1.0));
    source.Pause();
    backend.device.Take();
    source.Play();
    EXPECT_EQ(backend.device.Take(), (Calls{"stop #1", "resume #2", "play drone #3 volume 1 pitch 1 at 0"}));
    EXPECT_EQ(source.State(), AudioSourceState::Playing);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndRewinds) {
    Start(Clip("drone", 2.0));
    StepFrames(10);
    source.SetClip(Clip("wind", 3.0));
    EXPECT_EQ(backend.device.Take(), Calls{"stop #1"});
    EXPECT_EQ(source.State(), AudioSourceState::Stopped);
    EXPECT_EQ(source.Time(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEndOnTheirOwn) {
    Start(Clip("drone", 2.0), true);
    source.SetVolume(0.8f);
    backend.device.Take();
    StepFrames(10);
    // The device gets the source's volume times the one-shot's scale, 0.8 * 0.5 = 0.4. The 0.1 s
    // clip ends after 6 frames, while the looping clip's own time runs on to 16 frames.
    source.PlayOneShot(Clip("ui_tap", 0.1), 0.5f);
    StepFrames(6);
    EXPECT_EQ(backend.device.Take(), (Calls{"play ui_tap #2 volume 0.4 pitch 1 at 0", "stop #2"}));
    EXPECT_NEAR(source.Time(), 16 * FRAME, TOLERANCE);
}

TEST_F(AudioSourceTest, AOneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    source.PlayOneShot(Clip("heart_pickup", 0.5));
    EXPECT_TRUE(source.IsPlaying());
    // Time belongs to the source's clip, so a one-shot makes the source count as playing without
    // moving its time.
    EXPECT_EQ(source.Time(), 0);
    StepFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    engine.Step();
    EXPECT_FALSE(source.IsPlaying());
}

// A one-shot keeps its own scale while it sounds: it starts at 1 * 0.5, and halving the source's
// volume gives 0.5 * 0.5 = 0.25.
TEST_F(AudioSourceTest, VolumeChangesReachSoundingOneShotsWithTheirScale) {
    source.PlayOneShot(Clip("chest_open", 1.0), 0.5f);
    source.SetVolume(0.5f);
    EXPECT_EQ(backend.device.Take(), (Calls{"play chest_open #1 volume 0.5 pitch 1 at 0", "volume #1 0.25"}));
}

struct RefusalCase {
    const char* name;
    std::function<void(AudioSource&)> attempt;
};

class Refused : public AudioSourceTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refused, WarnsAndPlaysNothing) {
    // Has to exist before the attempt so that it catches the warning, which must name the object
    // that owns the source.
    const LogCapture log;
    GetParam().attempt(source);
    EXPECT_EQ(backend.device.Take(), Calls{});
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Speaker'"));
}

INSTANTIATE_TEST_SUITE_P(AudioSource, Refused,
                         ::testing::Values(RefusalCase{"NoClip", [](AudioSource& s) { s.Play(); }},
                                           RefusalCase{"ClipWithoutLength",
                                                       [](AudioSource& s) {
                                                           s.SetClip(Clip("broken", 0));
                                                           s.Play();
                                                       }},
                                           RefusalCase{"PlayWhileDisabled",
                                                       [](AudioSource& s) {
                                                           s.SetClip(Clip("drone", 1));
                                                           s.SetEnabled(false);
                                                           s.Play();
                                                       }},
                                           RefusalCase{"OneShotWhileDisabled",
                                                       [](AudioSource& s) {
                                                           s.SetEnabled(false);
                                                           s.PlayOneShot(Clip("ui_tap", 0.1));
                                                       }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    Object& lantern = CreateObject("Lantern");
    // The object is made inactive before the source is added, so that playOnAwake is already set
    // when the source is first enabled.
    lantern.SetActive(false);
    auto& hum = lantern.AddComponent<AudioSource>();
    hum.SetClip(Clip("lantern", 1.0));
    hum.playOnAwake = true;
    lantern.SetActive(true);
    EXPECT_TRUE(hum.IsPlaying());
    hum.SetEnabled(false);
    hum.SetEnabled(true);
    EXPECT_EQ(backend.device.Take(), (Calls{"play lantern #1 volume 1 pitch 1 at 0", "stop #1",
                                            "play lantern #2 volume 1 pitch 1 at 0"}));
}

TEST_F(AudioSourceTest, IsSilentUntilAskedToPlay) {
    Object& quiet = CreateObject("Quiet");
    quiet.AddComponent<AudioSource>().SetClip(Clip("lantern", 1.0));
    StepFrames(2);
    EXPECT_EQ(backend.device.Take(), Calls{});
}

TEST(AudioSourceWithoutBackend, TracksPositionsOnTheSilentDevice) {
    // Without a back-end the engine still has to step by 1/60 s and move the source's time, as the
    // expected 30 frames show.
    Platform::Engine engine;
    auto& source = CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Clip("drone", 1.0));
    source.Play();
    for (int i = 0; i < 30; ++i) {
        engine.Step();
    }
    EXPECT_NEAR(source.Time(), 30 * FRAME, TOLERANCE);
}

} // namespace
