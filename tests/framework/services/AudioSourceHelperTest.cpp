/*
 * Checks how a helper sets up an audio source from a clip record, and when the sound starts, fades
 * and stops. The fixture writes a small clip catalogue and sound table, and builds the sound
 * object switched off. A test fills in the helper's settings and only then switches the object on,
 * since waking is when the helper reads them. Volumes are then sampled at set times after the
 * switch-on, with -1 standing for silence.
 */
#include "framework/managers/AudioSourceHelper.h"

#include "ServicesFixture.h"
#include "framework/managers/Poolable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace {

using Platform::AudioSource;
using Vog::Managers::AudioSourceHelper;
using Vog::Managers::SoundManager;
using Vog::Sounds::AudioClipName;

// The clip lasts 3 s, so tests that listen for longer have to loop it.
constexpr const char* CLIPS = R"({"clips": {
    "hum": {"length": 3, "frequency": 44100, "channels": 1}}})";
// The 0.5 is the full volume that the expected levels below are built on.
constexpr const char* TABLE = R"({"audioClips": [
    {"id": "MonsterAttack", "audioClip": "hum", "clipVolume": 0.5}]})";

// A sound object built switched off, so its helper wakes with the settings the test gives it.
class SoundObject : public ServicesTest::ServicesFixture {
protected:
    // The content files have to be written before the catalogue loads. The torch object already
    // exists here, because member initialisers run before this body, but it is still switched off.
    SoundObject() {
        WriteContent("sound/clips.json", CLIPS);
        WriteContent("config/sounds.json", TABLE);
        Platform::AudioClipCatalogue::Shared().Load();
        Platform::CreateObject("Sound").AddComponent<SoundManager>();
        helper.audioSource = &source;
    }
    // What the source plays at `seconds` after being switched on; -1 when it is silent.
    float VolumeAt(double seconds) {
        // The clock only runs forward, so calls after one switch-on need rising times. No real
        // volume is negative, so -1 cannot be mistaken for a quiet sound.
        RunUntil(start + seconds);
        return source.IsPlaying() ? source.Volume() : -1;
    }
    void SwitchOn() {
        // Taken before the object wakes, so a fade begun on waking is measured from the same
        // moment.
        start = Platform::Time::RealTimeSinceStart();
        object.SetActive(true);
    }

    // Static because it runs while the fixture's members are still being initialised.
    static Platform::Object& SwitchedOff(const std::string& name) {
        Platform::Object& created = Platform::CreateObject(name);
        created.SetActive(false);
        return created;
    }

    // Has to stay ahead of source and helper, whose initialisers add components to it.
    Platform::Object& object = SwitchedOff("Torch");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioSourceHelper& helper = object.AddComponent<AudioSourceHelper>();
    double start = 0;
};

TEST_F(SoundObject, TheSourceIsSetUpFromItsClipRecordAndPlaysWhenSwitchedOn) {
    helper.clipToSetup = AudioClipName::MonsterAttack;
    helper.isLooped = true;
    helper.playOnEnable = true;
    SwitchOn();
    ASSERT_TRUE(source.Clip());
    EXPECT_EQ(source.Clip()->name, "hum");
    EXPECT_TRUE(source.Loop());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    ASSERT_TRUE(helper.ClipData());
    // Stopping also disables the source, so PlaySound has to bring it back from that state and not
    // merely restart the clip.
    helper.StopSound();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.Enabled());
    helper.PlaySound();
    EXPECT_TRUE(source.IsPlaying());
}

// The first half asks for playback but names no clip; the second names a clip but leaves
// playOnEnable at its default.
TEST_F(SoundObject, WithoutAClipOrWithoutPlayOnEnableNothingSounds) {
    helper.playOnEnable = true;
    SwitchOn();
    EXPECT_FALSE(source.Clip());
    EXPECT_FALSE(helper.ClipData());

    Platform::Object& quiet = SwitchedOff("Quiet");
    auto& quietSource = quiet.AddComponent<AudioSource>();
    auto& quietHelper = quiet.AddComponent<AudioSourceHelper>();
    quietHelper.audioSource = &quietSource;
    quietHelper.clipToSetup = AudioClipName::MonsterAttack;
    quiet.SetActive(true);
    EXPECT_TRUE(quietSource.Clip()) << "set up all the same";
    EXPECT_FALSE(quietSource.IsPlaying()) << "waits for PlaySound";
}

// A negative time means not set. The fades are then derived from destroyAfter if there is one;
// with neither destroyAfter nor a pool, the sound has no end to fade towards.
struct FadeCase {
    const char* what;
    bool pooled;
    float fadeInTime;
    float fadeOutTime;
    float destroyAfter;
    // Volume at each moment after switching on; -1 is silent.
    std::vector<std::pair<double, float>> heard;
};

// The clip's 0.5 is reached from a fifth of it (0.1) and left back down to it.
TEST_F(SoundObject, AFadableSoundFadesInAndOutBeforeItsObjectIsTakenBack) {
    // Pooled: 2 s less the 0.5 s offset ends the sound at 1.5 s, and a 0.3 s fade-out starts at
    // 1.2 s, so 1.15 s is still at full volume. Derived: 6 / 3 = 2 s each way, fading in until 2 s
    // and out from 4 s. Full volume at 3.95 s shows that the offset does not bring this end
    // forward, as 5.5 - 2 = 3.5 s would already be fading.
    const FadeCase rows[] = {
        {"pooled: gone 0.5 s before the pool's 2 s",
         true,
         0.2f,
         0.3f,
         -1,
         {{0, 0.1f}, {0.25, 0.5f}, {1.15, 0.5f}, {1.6, -1}}},
        {"derived: a third of 6 s each way",
         false,
         -1,
         -1,
         6,
         {{0, 0.1f}, {2.05, 0.5f}, {3.95, 0.5f}, {6.1, -1}}},
        {"never fades out", false, 0.2f, -1, -1, {{0.25, 0.5f}, {10, 0.5f}}},
    };
    for (const FadeCase& row : rows) {
        Platform::Object& effect = SwitchedOff(row.what);
        if (row.pooled) {
            effect.AddComponent<Vog::Managers::Poolable>();
        }
        auto& effectSource = effect.AddComponent<AudioSource>();
        auto& effectHelper = effect.AddComponent<AudioSourceHelper>();
        effectHelper.audioSource = &effectSource;
        effectHelper.clipToSetup = AudioClipName::MonsterAttack;
        // Without looping the 3 s clip would run out before the later checks, at 3.95 s and 10 s.
        effectHelper.isLooped = true;
        effectHelper.isFadable = true;
        effectHelper.playOnEnable = true;
        effectHelper.fadeOffset = 0.5f;
        effectHelper.fadeInTime = row.fadeInTime;
        effectHelper.fadeOutTime = row.fadeOutTime;
        effectHelper.DestroyAfter = row.destroyAfter;
        // The clock runs on from row to row, so each row's times count from its own switch-on.
        const double switchedOn = Platform::Time::RealTimeSinceStart();
        effect.SetActive(true);
        for (const auto& [seconds, volume] : row.heard) {
            RunUntil(switchedOn + seconds);
            EXPECT_NEAR(effectSource.IsPlaying() ? effectSource.Volume() : -1, volume, 0.02)
                << row.what << " at " << seconds;
        }
        // The last row's sound never ends by itself, so the object is switched off here.
        effect.SetActive(false);
    }
}

// With DestroyAfter at 1 s and a 0.2 s fade-out, the fade-out is due at 0.8 s. Switching off at
// 0.5 s must drop it, and the second switch-on must count its own 0.8 s from the start.
TEST_F(SoundObject, SwitchedOffBeforeItsFadeOutItStartsAfreshNextTime) {
    helper.clipToSetup = AudioClipName::MonsterAttack;
    helper.isLooped = true;
    helper.isFadable = true;
    helper.playOnEnable = true;
    helper.fadeInTime = 0.2f;
    helper.fadeOutTime = 0.2f;
    helper.DestroyAfter = 1;
    SwitchOn();
    EXPECT_NEAR(VolumeAt(0.5), 0.5f, 0.02);
    object.SetActive(false);
    Frames(10);
    SwitchOn();
    EXPECT_NEAR(VolumeAt(0), 0.1f, 0.02) << "back at the cut-off";
    // The first fade-out was due 0.8 s after the first start, 0.2 s into this one.
    EXPECT_NEAR(VolumeAt(0.6), 0.5f, 0.02) << "the old fade-out went with the switch-off";
    EXPECT_FALSE(helper.Fading());
    // Halfway through the fade-out from 0.8 s to 1 s, so the volume is only required to lie
    // strictly between the cut-off and full.
    const float fadingOut = VolumeAt(0.9);
    EXPECT_GT(fadingOut, 0.1f);
    EXPECT_LT(fadingOut, 0.5f);
    EXPECT_TRUE(helper.Fading());
    EXPECT_EQ(VolumeAt(1.1), -1);
}

} // namespace
