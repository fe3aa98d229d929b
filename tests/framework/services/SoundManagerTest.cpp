/*
 * Checks sound effects, the looping ambient and the music of screens, using a small clip list and
 * sound table written as content files. Effects play on pooled sources, which the tests find by
 * their template name, while the ambient has one source that the manager hands out. The settings'
 * volumes multiply into what a source plays, and opening a screen can choose, keep or silence the
 * ambient. Time moves only by stepping the engine, so cooldowns and fades can be looked at in
 * chosen moments.
 */
#include "framework/managers/SoundManager.h"

#include "framework/gui/GuiElement.h"
#include "framework/gui/GuiManager.h"
#include "platform/ui/CanvasGroup.h"

#include "ServicesFixture.h"
#include "framework/managers/SettingsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/services/Random.h"

#include <set>

namespace {

using Platform::AudioSource;
using Vog::Managers::SettingsManager;
using Vog::Managers::SoundManager;
using Vog::Sounds::AudioClipName;

// Several tests depend on these lengths: PlayClip gives back tap's 0.1, and the 10 s of loop_a are
// what a resume position wraps around.
constexpr const char* CLIPS = R"({"clips": {
    "tap": {"length": 0.1, "frequency": 44100, "channels": 1},
    "boom_a": {"length": 0.5, "frequency": 44100, "channels": 1},
    "boom_b": {"length": 0.6, "frequency": 44100, "channels": 1},
    "boom_c": {"length": 0.7, "frequency": 44100, "channels": 1},
    "loop_a": {"length": 10, "frequency": 44100, "channels": 2},
    "loop_b": {"length": 8, "frequency": 44100, "channels": 2}}})";

// Records with the same id are variants of one sound. A pitchDeviation of 0.4 spans 0.8 to 1.2,
// half of it on either side of 1, and a record without clipVolume plays at 1. ambientDefault and
// MainMenu share loop_a, which the test of an unchanged asset needs, and only ambientDefault asks
// to keep its play position.
constexpr const char* TABLE = R"({"audioClips": [
    {"id": "guiButtonOnClick", "audioSource": "guiFeedback", "audioClip": "tap"},
    {"id": "MonsterAttack", "audioClip": "boom_a", "pitchDeviation": 0.4, "clipVolume": 0.5},
    {"id": "MonsterAttack", "audioClip": "boom_b", "pitchDeviation": 0.4, "clipVolume": 0.5},
    {"id": "MonsterAttack", "audioClip": "boom_c", "pitchDeviation": 0.4, "clipVolume": 0.5},
    {"id": "ambientDefault", "audioSource": "ambientMusic", "audioClip": "loop_a", "preservePreviousPlayTime": true},
    {"id": "MainMenu", "audioSource": "ambientMusic", "audioClip": "loop_a", "clipVolume": 0.5},
    {"id": "Fight", "audioSource": "ambientMusic", "audioClip": "loop_b", "clipVolume": 0.8}]})";

// Frames and PlayingPooledSources are public because DrawAttacks, a free function, calls them on
// the fixture.
class SoundTest : public ServicesTest::ServicesFixture {
public:
    using ServicesFixture::Frames;

    // The files come first, then the shared catalogue is loaded from them, then the manager is
    // created. A second call overwrites both files, so a test can go on with another table.
    SoundManager& Start(const char* table = TABLE) {
        WriteContent("sound/clips.json", CLIPS);
        WriteContent("config/sounds.json", table);
        Platform::AudioClipCatalogue::Shared().Load();
        return Platform::CreateObject("Sound").AddComponent<SoundManager>();
    }
    // Tests that do not call this run without a settings manager, and sources then play at their
    // record's own volume.
    SettingsManager& StartSettings() {
        return Platform::CreateObject("Settings").AddComponent<SettingsManager>();
    }

public:
    // The pooled sources the manager keeps for its effects, playing ones only.
    std::vector<AudioSource*> PlayingPooledSources() {
        std::vector<AudioSource*> playing;
        for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
            // Pooled objects carry the template's name, which keeps the ambient source out of the
            // list.
            if (source->GetObject().Name() == SoundManager::POOLABLE_TEMPLATE && source->IsPlaying()) {
                playing.push_back(source);
            }
        }
        return playing;
    }

protected:
    // Gives an empty string for a missing source or clip, so that a comparison fails instead of
    // dereferencing null.
    static std::string ClipOf(const AudioSource* source) {
        return source && source->Clip() ? source->Clip()->name : std::string();
    }
};

TEST_F(SoundTest, TheSameClipStartsOncePerCooldownWindow) {
    SoundManager& sound = Start();
    EXPECT_GT(sound.PlayClip(AudioClipName::MonsterAttack), 0);
    // A return of 0 means that nothing was started; otherwise the value is the time the clip
    // takes.
    EXPECT_EQ(sound.PlayClip(AudioClipName::MonsterAttack), 0) << "within 0.02 s";
    EXPECT_GT(sound.PlayClip(AudioClipName::guiButtonOnClick), 0) << "another name has its own window";
    RunUntil(0.03);
    EXPECT_GT(sound.PlayClip(AudioClipName::MonsterAttack), 0);
}

using Heard = std::vector<std::pair<std::string, float>>;

// Twelve attacks a few frames apart: the variant and pitch each one started with.
void DrawAttacks(SoundTest& test, SoundManager& sound, std::uint32_t seed, Heard& heard) {
    Platform::Random::Seed(seed);
    for (int i = 0; i < 12; ++i) {
        ASSERT_GT(sound.PlayClip(AudioClipName::MonsterAttack), 0);
        const AudioSource* newest = nullptr;
        for (AudioSource* source : test.PlayingPooledSources()) {
            // The newest source is the one still at time 0, since the earlier ones have been
            // stepped.
            if (source->Time() == 0) {
                newest = source;
            }
        }
        ASSERT_TRUE(newest);
        EXPECT_GE(newest->Pitch(), 0.8f);
        EXPECT_LE(newest->Pitch(), 1.2f);
        EXPECT_FLOAT_EQ(newest->Volume(), 0.5f);
        heard.emplace_back(newest->Clip()->name, newest->Pitch());
        // Three frames are 0.03 s: past the 0.02 s cooldown, so the next attack can start, and
        // enough to move this source off time 0.
        test.Frames(3);
    }
}

TEST_F(SoundTest, EachStartDrawsAVariantAndAPitchFromTheRecordsRange) {
    SoundManager& sound = Start();
    Heard first;
    // A failed ASSERT inside the helper only returns from the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(DrawAttacks(*this, sound, 11, first));
    std::set<std::string> variants;
    std::set<float> pitches;
    for (const auto& [clip, pitch] : first) {
        variants.insert(clip);
        pitches.insert(pitch);
    }
    EXPECT_EQ(variants, (std::set<std::string>{"boom_a", "boom_b", "boom_c"}));
    // More than six different values among twelve draws shows that the pitch is drawn per start
    // and not per variant, of which there are three.
    EXPECT_GT(pitches.size(), 6u);
    RunUntil(2); // every pooled source back in the pool
    Heard again;
    ASSERT_NO_FATAL_FAILURE(DrawAttacks(*this, sound, 11, again));
    EXPECT_EQ(again, first) << "one seed, one sequence";
}

TEST_F(SoundTest, APooledSourceGoesBackToThePoolAfterItsClip) {
    SoundManager& sound = Start();
    // The variant is drawn at random, so the test waits for the returned time, plus a margin of
    // 0.05 s, and not for a fixed number.
    const float length = sound.PlayClip(AudioClipName::MonsterAttack);
    ASSERT_EQ(PlayingPooledSources().size(), 1u);
    AudioSource* source = PlayingPooledSources().front();
    RunUntil(length + 0.05);
    EXPECT_FALSE(source->GetObject().ActiveSelf());
}

TEST_F(SoundTest, AnAmbientWithoutARecordPlaysTheDefaultOne) {
    SoundManager& sound = Start();
    // The table has no WinSound record. CurrentAmbient then names the default that plays, not the
    // sound asked for.
    sound.ToggleAmbient(true, AudioClipName::WinSound, -1, false);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::ambientDefault);
    EXPECT_EQ(ClipOf(sound.GetAmbientAudioSource()), "loop_a");
    EXPECT_TRUE(sound.GetAmbientAudioSource()->IsPlaying());
}

TEST_F(SoundTest, ChangingTheAmbientFadesDownSwitchesAndFadesBackUp) {
    SoundManager& sound = Start();
    // A time of 0 starts the ambient at full volume without a fade, whereas the -1 used below
    // takes the manager's own fade time.
    sound.PlayAmbient(AudioClipName::ambientDefault, 0);
    AudioSource& ambient = *sound.GetAmbientAudioSource();
    EXPECT_FLOAT_EQ(ambient.Volume(), 1);
    Frames(10);
    sound.PlayAmbient(AudioClipName::Fight, -1);
    // The change began at 0.1 s, after ten frames, and takes about a second, half down and half
    // up. At 0.55 s the old clip is nearly faded out, at 0.65 s the new one has just begun, and by
    // 1.2 s it has its full volume.
    RunUntil(0.1 + 0.45);
    EXPECT_EQ(ClipOf(&ambient), "loop_a");
    EXPECT_LT(ambient.Volume(), 0.5f);
    RunUntil(0.1 + 0.55);
    EXPECT_EQ(ClipOf(&ambient), "loop_b");
    // The fight's own volume, 0.8, reached from a fifth of it.
    EXPECT_LT(ambient.Volume(), 0.5f);
    RunUntil(0.1 + 1.1);
    EXPECT_NEAR(ambient.Volume(), 0.8f, 1e-4);
    EXPECT_TRUE(ambient.IsPlaying());
}

TEST_F(SoundTest, TheSameAssetWithTimeMinusOneOnlyChangesTheVolume) {
    SoundManager& sound = Start();
    sound.PlayAmbient(AudioClipName::ambientDefault, 0);
    AudioSource& ambient = *sound.GetAmbientAudioSource();
    RunUntil(1);
    const double position = ambient.Time();
    // Both records use loop_a, so nothing is switched and only the volume moves from 1 to 0.5. A
    // restart here would leave the position near 0.6 at 1.6 s, below the 1 s noted before.
    sound.PlayAmbient(AudioClipName::MainMenu, -1);
    RunUntil(1.6);
    EXPECT_EQ(ClipOf(&ambient), "loop_a");
    EXPECT_NEAR(ambient.Volume(), 0.5f, 1e-4);
    EXPECT_GT(ambient.Time(), position) << "it played on";
}

TEST_F(SoundTest, AResumingAmbientPicksUpWithinOnePassOfItsClip) {
    SoundManager& sound = Start();
    // 12.5 s lies beyond the 10 s clip, so playing starts at the remainder, 2.5.
    sound.GetAudioClipData(AudioClipName::ambientDefault)->previousPlayTime = 12.5f;
    sound.PlayAmbient(AudioClipName::ambientDefault, -1);
    EXPECT_NEAR(sound.GetAmbientAudioSource()->Time(), 2.5, 1e-6);
}

TEST_F(SoundTest, TheDungeonResumesWhereTheFightInterruptedIt) {
    SoundManager& sound = Start();
    sound.PlayAmbient(AudioClipName::ambientDefault, 0);
    RunUntil(3);
    sound.PlayAmbient(AudioClipName::Fight, -1);
    RunUntil(6);
    // The fight needs half a second to fade out, so the default clip returns at about 6.5 s and
    // has played another 0.1 s when it is checked.
    sound.PlayAmbient(AudioClipName::ambientDefault, -1);
    RunUntil(6.6);
    // Left at about 3.5 s (the fade took half a second), picked up there.
    EXPECT_NEAR(sound.GetAmbientAudioSource()->Time(), 3.5 + 0.1, 0.15);
}

TEST_F(SoundTest, VolumesFollowTheSettings) {
    SettingsManager& settings = StartSettings();
    SoundManager& sound = Start();
    settings.SetSettingsSoundsVolume(0.5f);
    settings.SetMasterVolume(0.8f);
    sound.PlayClip(AudioClipName::MonsterAttack);
    ASSERT_EQ(PlayingPooledSources().size(), 1u);
    // The record's volume, the sounds volume and the master volume multiply: 0.5 * 0.5 * 0.8 =
    // 0.2. The ambient below uses the music volume, still 1, and so gets 0.8 * 0.8 = 0.64.
    EXPECT_FLOAT_EQ(PlayingPooledSources().front()->Volume(), 0.5f * 0.5f * 0.8f);
    sound.PlayAmbient(AudioClipName::Fight, 0);
    EXPECT_FLOAT_EQ(sound.GetAmbientAudioSource()->Volume(), 0.8f * 0.8f);
    settings.SetSounds(false);
    RunUntil(0.1);
    // This sound has not been played before in the test, so a cooldown cannot be the reason for
    // the 0.
    EXPECT_EQ(sound.PlayClip(AudioClipName::guiButtonOnClick), 0) << "silent effects are skipped";
}

TEST_F(SoundTest, MusicAtZeroStopsTheAmbientAndRaisingItStartsItAgain) {
    SettingsManager& settings = StartSettings();
    SoundManager& sound = Start();
    Frames(2); // the manager hears the music volume from the next frame
    settings.SetSettingsMusicVolume(0);
    // With the music at 0 the ambient is chosen but not started, which is what lets the later rise
    // in volume start it.
    sound.PlayAmbient(AudioClipName::ambientDefault, 0);
    AudioSource& ambient = *sound.GetAmbientAudioSource();
    EXPECT_FALSE(ambient.IsPlaying());
    // No frame is stepped between the setting and the checks: the source reacts within the volume
    // notification.
    settings.SetSettingsMusicVolume(0.6f);
    EXPECT_TRUE(ambient.IsPlaying());
    EXPECT_FLOAT_EQ(ambient.Volume(), 0.6f);
    settings.SetMusic(false);
    EXPECT_FALSE(ambient.IsPlaying());
    settings.SetMusic(true);
    EXPECT_TRUE(ambient.IsPlaying());
}

TEST_F(SoundTest, WithoutADefaultAmbientNothingIsChosenAndNothingBreaks) {
    SettingsManager& settings = StartSettings();
    // The table holds neither Fight nor ambientDefault, so the usual fallback finds nothing
    // either. Each call below then has to cope with having no current clip, and without logging an
    // error.
    SoundManager& sound = Start(R"({"audioClips": [{"id": "guiButtonOnClick", "audioClip": "tap"}]})");
    Frames(2);
    settings.SetSettingsMusicVolume(0.5f); // the volume update with no ambient chosen
    sound.ToggleAmbient(true, AudioClipName::Fight, -1, false);
    sound.ChangeAmbientVolume(0.3f);
    sound.TryResumeAmbient();
    EXPECT_EQ(sound.CurrentAmbientClip(), nullptr);
    EXPECT_FALSE(sound.GetAmbientAudioSource()->IsPlaying());
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(SoundTest, ANameOutsideTheEnumerationPlaysOnlyAnInvalidRecord) {
    SoundManager& sound = Start();
    EXPECT_EQ(SoundManager::AudioClipParse("gui_showProgressFinishEffect"), AudioClipName::invalid);
    EXPECT_EQ(sound.PlayClip("gui_showProgressFinishEffect"), 0);
    // The first manager is removed before Start makes another one with a different table.
    Platform::Destroy(sound.GetObject());
    Frames(1);
    SoundManager& withInvalid = Start(R"({"audioClips": [{"id": "invalid", "audioClip": "tap"}]})");
    // The unknown name is parsed to `invalid`, and this table has a record for that, so tap plays
    // and its length of 0.1 is returned.
    EXPECT_FLOAT_EQ(withInvalid.PlayClip("gui_showProgressFinishEffect"), 0.1f);
}

TEST_F(SoundTest, AFadableClipFadesInAndStopsByFadingOut) {
    SoundManager& sound = Start();
    // The last argument asks for looping; a looped clip has no end, and the call returns -1
    // instead of a length.
    EXPECT_EQ(sound.PlayFadableClip(AudioClipName::MonsterAttack, 0.2f, true), -1);
    ASSERT_EQ(PlayingPooledSources().size(), 1u);
    AudioSource* source = PlayingPooledSources().front();
    // The fade begins at 0.5 * 0.2 = 0.1 and has reached the record's 0.5 by 0.3 s, after its 0.2
    // s are over.
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f * 0.2f);
    RunUntil(0.3);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    RunUntil(3); // looped: still there long after its length
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(sound.StopFadableClip(AudioClipName::MonsterAttack, 0.2f));
    RunUntil(3.3);
    EXPECT_FALSE(source->GetObject().ActiveSelf());
    // The clip has already been stopped, so there is nothing left to fade and the call says so.
    EXPECT_FALSE(sound.StopFadableClip(AudioClipName::MonsterAttack, 0.2f));
}

// Screens that bring their own music: the menu's, one with none, and a quiet one that allows none.
class ScreenMusic : public SoundTest {
protected:
    // The screen is left inactive, so that opening it through the GUI manager is what brings it
    // up.
    Vog::Gui::SingleScreen& MakeScreen(const std::string& name) {
        Platform::Object& object = Platform::CreateObject("SingleScreen." + name, gui.ScreensContainer());
        object.AddComponent<Platform::CanvasGroup>();
        auto& screen = object.AddComponent<Vog::Gui::SingleScreen>();
        object.SetActive(false);
        return screen;
    }
    // The five frames give the opening time to finish before the current screen is checked.
    void Show(Vog::Gui::SingleScreen& screen) {
        gui.Open(screen);
        Frames(5);
        ASSERT_EQ(gui.GetCurrent(), &screen);
    }
    bool AmbientPlaying() const { return sound.GetAmbientAudioSource()->IsPlaying(); }

    // The order of these members matters: the screens are created inside the GUI manager's
    // container, so `gui` must precede them. Start can be called here because the base fixture,
    // with its engine and content directory, is already built.
    SoundManager& sound = Start();
    Vog::Managers::GuiManager& gui = Platform::CreateObject("GuiManager").AddComponent<Vog::Managers::GuiManager>();
    Vog::Gui::SingleScreen& menu = MakeScreen("Menu");
    Vog::Gui::SingleScreen& play = MakeScreen("Play");
    Vog::Gui::SingleScreen& quiet = MakeScreen("Quiet");

    // `play` is left at its defaults, which makes it the screen without music of its own.
    ScreenMusic() {
        menu.ambientSoundAudioClip = AudioClipName::MainMenu;
        quiet.ambientAllowed = false;
    }
};

TEST_F(ScreenMusic, OpeningAScreenStartsItsMusicKeepsWhatPlaysWithoutAndSilencesItWhenNotAllowed) {
    Show(menu);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::MainMenu);
    EXPECT_TRUE(AmbientPlaying());
    // Set directly, so that music kept from before can be told apart from the menu's.
    sound.PlayAmbient(AudioClipName::Fight, 0);
    Show(play);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::Fight) << "a screen without music keeps the fight's";
    EXPECT_TRUE(AmbientPlaying());
    Show(quiet);
    EXPECT_FALSE(AmbientPlaying());
    Show(menu);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::MainMenu);
    EXPECT_TRUE(AmbientPlaying());
}

TEST_F(ScreenMusic, TheCurrentScreensMusicIsToggledOnlyWhenItHasSomeAndAllowsIt) {
    Show(menu);
    sound.PlayAmbient(AudioClipName::Fight, 0);
    // Switching on puts the screen's own music in place of the fight's; it does not merely resume
    // what was playing.
    sound.ToggleAmbientCurrentScreen(true);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::MainMenu);
    EXPECT_TRUE(AmbientPlaying());
    sound.ToggleAmbientCurrentScreen(false);
    EXPECT_FALSE(AmbientPlaying());

    Show(play);
    sound.PlayAmbient(AudioClipName::Fight, 0);
    sound.ToggleAmbientCurrentScreen(false);
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::Fight);
    EXPECT_TRUE(AmbientPlaying()) << "a screen without music of its own changes nothing";

    // Changed after the screen was set up, so the permission has to be read when it is needed.
    // Opening the menu stops the fight's music, and the toggle must not start the menu's.
    menu.ambientAllowed = false;
    Show(menu);
    sound.ToggleAmbientCurrentScreen(true);
    EXPECT_FALSE(AmbientPlaying()) << "music the screen does not allow stays off";
}

TEST_F(ScreenMusic, ResumingAnAmbientThatNeverPlayedStartsTheCurrentScreensMusic) {
    gui.Open(menu);
    Frames(5);
    sound.ToggleAmbient(false, sound.CurrentAmbient(), -1, false);
    ASSERT_FALSE(AmbientPlaying());
    // A source that has never had a clip: the one the screen's opening started is taken off it.
    sound.GetAmbientAudioSource()->SetClip(std::nullopt);
    // Without a clip on the source there is nothing to resume, so the current screen is asked for
    // its music: MainMenu, which plays loop_a.
    sound.TryResumeAmbient();
    EXPECT_EQ(ClipOf(sound.GetAmbientAudioSource()), "loop_a");
    EXPECT_EQ(sound.CurrentAmbient(), AudioClipName::MainMenu);
    EXPECT_TRUE(AmbientPlaying());
}

} // namespace
