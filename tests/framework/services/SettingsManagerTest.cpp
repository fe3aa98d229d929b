/*
 * Checks the player's settings against the two places that can hold them, the preferences on disk
 * and a save record. The tests make a manager through Start, which logs the volume events it
 * raises, then change settings and read them back from the manager, from Preferences or from the
 * record's JSON. Restart stands for closing the game: the manager is destroyed and the preferences
 * reloaded, so a change survives only if it was written. In the last suites a SettingsSave made
 * before the manager takes the place of the preferences, so the order in which the two are created
 * decides where a change lands.
 */
#include "framework/managers/SettingsManager.h"

#include "ServicesFixture.h"
#include "framework/saves/SettingsSave.h"
#include "platform/core/Object.h"

#include <functional>
#include <vector>

namespace {

using Platform::Preferences;
using Vog::Managers::SettingsManager;

class SettingsTest : public ServicesTest::ServicesFixture {
protected:
    // Whatever the manager should find at start-up, preferences or a save record, has to be in
    // place before this call. The handlers capture the fixture, so every manager started in one
    // test appends to the same list.
    SettingsManager& Start() {
        SettingsManager& settings = Platform::CreateObject("Settings").AddComponent<SettingsManager>();
        settings.OnMusicVolumeChanged.Add([this] { heard.push_back("music"); });
        settings.OnSoundsVolumeChanged.Add([this] { heard.push_back("sounds"); });
        return settings;
    }
    // The game closed and started again: the manager goes and the preferences are read from disk.
    SettingsManager& Restart(SettingsManager& old) {
        // The frame between lets the engine finish with the old manager before a new one is made.
        // The reference passed in must not be used afterwards.
        Platform::Destroy(old.GetObject());
        Frames(1);
        Preferences::Reload();
        return Start();
    }

    // Names of the volume events in the order they were raised, so a comparison checks order and
    // repeats as well as presence.
    std::vector<std::string> heard;
};

TEST_F(SettingsTest, AFreshInstallationHasEverythingOnAndNoLocale) {
    // Both passes share one data directory. If the first manager stored its vibrations default of
    // true, the second pass would read that instead of following the device.
    for (const bool haptics : {true, false}) {
        Platform::Device::SetHapticsSupported(haptics);
        SettingsManager& settings = Start();
        EXPECT_TRUE(settings.Notifications());
        EXPECT_EQ(settings.Vibrations(), haptics) << "vibrations follow the device";
        EXPECT_EQ(settings.MasterVolume(), 1);
        EXPECT_EQ(settings.SettingsMusicVolume(), 1);
        EXPECT_EQ(settings.SettingsSoundsVolume(), 1);
        EXPECT_EQ(settings.Locale(), "none");
        Platform::Destroy(settings.GetObject());
        Frames(1);
    }
}

// `before` may be left empty when the change is made to fresh settings. `heard` holds only what
// `change` raises.
struct NotificationCase {
    const char* name;
    std::function<void(SettingsManager&)> before;
    std::function<void(SettingsManager&)> change;
    std::vector<std::string> heard;
};

class SettingNotifications : public SettingsTest, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(SettingNotifications, AreRaisedOnlyForAChangeAndInOrder) {
    SettingsManager& settings = Start();
    // An empty std::function tests false, and calling it would throw.
    if (GetParam().before) {
        GetParam().before(settings);
    }
    // Preparation may raise events of its own: in MusicOffWhenOff the first SetMusic(false)
    // already leaves two entries.
    heard.clear();
    GetParam().change(settings);
    EXPECT_EQ(heard, GetParam().heard);
}

// Fresh volumes are 1, so setting 1 again is no change. The master volume acts on both channels
// and raises music before sounds. Switching music off while it is on gives two events, but one
// when it is already off, so one of them comes even without a change of volume.
const NotificationCase NOTIFICATION_CASES[] = {
    {"MasterVolumeUnchanged", {}, [](SettingsManager& s) { s.SetMasterVolume(1); }, {}},
    {"MasterVolumeChanged", {}, [](SettingsManager& s) { s.SetMasterVolume(0.5f); }, {"music", "sounds"}},
    {"MusicVolumeChanged", {}, [](SettingsManager& s) { s.SetSettingsMusicVolume(0.3f); }, {"music"}},
    {"MusicVolumeUnchanged", {}, [](SettingsManager& s) { s.SetSettingsMusicVolume(1); }, {}},
    {"SoundsVolumeChanged", {}, [](SettingsManager& s) { s.SetSettingsSoundsVolume(0.2f); }, {"sounds"}},
    {"MusicOffWhenOn", {}, [](SettingsManager& s) { s.SetMusic(false); }, {"music", "music"}},
    {"MusicOffWhenOff",
     [](SettingsManager& s) { s.SetMusic(false); },
     [](SettingsManager& s) { s.SetMusic(false); },
     {"music"}},
    {"SoundsOffWhenOn", {}, [](SettingsManager& s) { s.SetSounds(false); }, {"sounds", "sounds"}},
    {"VibrationsAndLocaleAreQuiet",
     {},
     [](SettingsManager& s) {
         // Only the two volume events are listened to, so the empty list means that these three
         // setters raise neither of them.
         s.SetVibrations(false);
         s.SetNotifications(false);
         s.SetLocale("de-DE");
     },
     {}},
};

// The name becomes part of the test's name, so each has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Settings, SettingNotifications, ::testing::ValuesIn(NOTIFICATION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, WithTheMasterVolumeAtZeroMusicAndSoundsReadOff) {
    SettingsManager& settings = Start();
    // What is heard is the channel's own volume times the master volume: 0.7 * 0.5 = 0.35 for
    // music and 0.4 * 0.5 = 0.2 for sounds.
    settings.SetSettingsMusicVolume(0.7f);
    settings.SetSettingsSoundsVolume(0.4f);
    settings.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.35f);
    EXPECT_FLOAT_EQ(settings.SoundsVolume(), 0.2f);
    EXPECT_TRUE(settings.Music());
    // Neither channel is touched here. Music and Sounds go by the product, so they read off
    // although 0.7 and 0.4 were set.
    settings.SetMasterVolume(0);
    EXPECT_FALSE(settings.Music());
    EXPECT_FALSE(settings.Sounds());
}

TEST_F(SettingsTest, EveryChangeIsOnDiskAtOnceAndReadBackAfterARestart) {
    Platform::Device::SetHapticsSupported(true); // so that vibrations off is a change
    SettingsManager& first = Start();
    first.SetMasterVolume(0.6f);
    first.SetSettingsMusicVolume(0.25f);
    first.SetSettingsSoundsVolume(0.75f);
    first.SetVibrations(false);
    first.SetNotifications(false);
    first.SetLocale("de-DE");
    // `first` refers to a destroyed manager from here on.
    SettingsManager& second = Restart(first);
    // The comparison is exact although 0.6 has no exact binary form, so the stored number has to
    // come back without losing a bit.
    EXPECT_EQ(second.MasterVolume(), 0.6f);
    EXPECT_EQ(second.SettingsMusicVolume(), 0.25f);
    EXPECT_EQ(second.SettingsSoundsVolume(), 0.75f);
    EXPECT_FALSE(second.Vibrations());
    EXPECT_FALSE(second.Notifications());
    EXPECT_EQ(second.Locale(), "de-DE");
    // The keys the preferences keep, with their stored forms.
    EXPECT_EQ(Preferences::GetFloat("masterVolume"), 0.6f);
    // The key holds the channel's own volume, not the product with the master volume, which would
    // be 0.25 * 0.6 = 0.15.
    EXPECT_EQ(Preferences::GetFloat("music"), 0.25f);
    EXPECT_EQ(Preferences::GetFloat("sounds"), 0.75f);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Preferences::GetInt("vibrations", -1), 0);
    EXPECT_EQ(Preferences::GetInt("notifications", -1), 0);
    EXPECT_EQ(Preferences::GetString("locale"), "de-DE");
}

TEST_F(SettingsTest, WritingTheSameLocaleAgainLeavesThePreferencesAlone) {
    SettingsManager& settings = Start();
    settings.SetLocale("de-DE");
    // With the key removed behind the manager's back, a second write would show by bringing it
    // back.
    Preferences::DeleteKey("locale");
    settings.SetLocale("de-DE");
    EXPECT_FALSE(Preferences::HasKey("locale"));
}

TEST_F(SettingsTest, ABooleanReadsOnOnlyWhenStoredAsOne) {
    // 2 is not zero and still reads off: the stored number is compared with 1, not tested for
    // being nonzero.
    Preferences::SetInt("notifications", 2);
    Preferences::SetInt("vibrations", 1);
    SettingsManager& settings = Start();
    EXPECT_FALSE(settings.Notifications());
    EXPECT_TRUE(settings.Vibrations());
}

TEST_F(SettingsTest, VolumesInAHandEditedPreferencesFileAreReadWithinZeroAndOne) {
    // Set before Start, as an edited file would be found: 7 is read as 1 and -2 as 0.
    Preferences::SetFloat("masterVolume", 7.0f);
    Preferences::SetFloat("sounds", -2.0f);
    SettingsManager& settings = Start();
    EXPECT_EQ(settings.MasterVolume(), 1.0f);
    EXPECT_EQ(settings.SettingsSoundsVolume(), 0.0f);
}

TEST_F(SettingsTest, ATemporaryMusicVolumeIsHeardForItsTimeAndNeverStored) {
    SettingsManager& settings = Start();
    settings.SetSettingsMusicVolume(0.8f);
    // The arguments are the volume and its duration in seconds. No frame has run yet, so the
    // volume is still 0.1 at 0.3 s and the player's 0.8 is back at 0.6 s.
    settings.SetTmpMusicVolume(0.1f, 0.5f);
    EXPECT_EQ(settings.SettingsMusicVolume(), 0.1f);
    // A quit inside the window: the next start reads the player's own volume.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetFloat("music"), 0.8f);
    RunUntil(0.3);
    EXPECT_EQ(settings.SettingsMusicVolume(), 0.1f);
    RunUntil(0.6);
    EXPECT_EQ(settings.SettingsMusicVolume(), 0.8f);
}

TEST_F(SettingsTest, ThePlayersOwnMusicVolumeEndsATemporaryOne) {
    SettingsManager& settings = Start();
    // Time later runs past the 5 seconds to show that the end of the window no longer does
    // anything: the 1 that applied before it must not replace 0.4.
    settings.SetTmpMusicVolume(0.1f, 5);
    settings.SetSettingsMusicVolume(0.4f);
    EXPECT_EQ(settings.SettingsMusicVolume(), 0.4f);
    RunUntil(6);
    EXPECT_EQ(settings.SettingsMusicVolume(), 0.4f);
}

} // namespace

namespace {

using Vog::Saves::SettingsSave;

// Adds nothing to the fixture; it gives the tests of the save record a suite of their own.
class SettingsInASave : public SettingsTest {};

TEST_F(SettingsInASave, StartLikeAFreshInstallationWithVibrationsPerDevice) {
    for (const bool haptics : {true, false}) {
        Platform::Device::SetHapticsSupported(haptics);
        // The record takes the function that supplies the vibrations default. With nullptr, as in
        // the tests below, the default is false.
        const SettingsSave store(&Vog::Managers::VibrationsHandler::VibrationsDefaultValue);
        EXPECT_EQ(store.ToJson(), Platform::Json::parse(haptics ? R"({"notifications": true, "vibrations": true,
            "masterVolume": 1.0, "soundsVolume": 1.0, "musicVolume": 1.0, "locale": "none"})"
                                                                : R"({"notifications": true, "vibrations": false,
            "masterVolume": 1.0, "soundsVolume": 1.0, "musicVolume": 1.0, "locale": "none"})"))
            << "every field, in this order";
    }
}

TEST_F(SettingsInASave, AStoreMadeBeforeTheManagerKeepsTheSettingsInTheSaveNotInThePreferences) {
    // The record must exist before Start, or the manager would work on the preferences.
    SettingsSave store(nullptr);
    store.FromJson(Platform::Json::parse(R"({"musicVolume": 0.25, "locale": "de-DE"})"));
    SettingsManager& settings = Start();
    EXPECT_FLOAT_EQ(settings.SettingsMusicVolume(), 0.25f) << "preparing reads nothing over the save's values";
    EXPECT_EQ(settings.Locale(), "de-DE");
    settings.SetMusic(false);
    settings.SetMasterVolume(0.5f);
    // Start itself raises nothing. The first two entries come from switching music off, the last
    // two from the master volume.
    EXPECT_EQ(heard, (std::vector<std::string>{"music", "music", "music", "sounds"}));
    EXPECT_EQ(store.ToJson()["musicVolume"], 0.0);
    EXPECT_EQ(store.ToJson()["masterVolume"], 0.5);
    EXPECT_FALSE(Preferences::HasKey("music"));
    EXPECT_FALSE(Preferences::HasKey("masterVolume"));
}

struct SavedSettingsCase {
    const char* what;
    const char* json;
    const char* expected;
};

class SavedSettingsRead : public SettingsInASave, public ::testing::WithParamInterface<SavedSettingsCase> {};

TEST_P(SavedSettingsRead, TakeWhatIsPresentAndKeepVolumesWithinZeroAndOne) {
    // A new record for each case, so a member absent from the JSON shows its default.
    SettingsSave store(nullptr);
    store.FromJson(Platform::Json::parse(GetParam().json));
    EXPECT_EQ(store.ToJson(), Platform::Json::parse(GetParam().expected)) << GetParam().what;
}

// Volumes are brought to the nearer end, 7 and 1.5 to 1 and -2 to 0, while a member of the wrong
// kind keeps its default without spoiling the rest. No name function is given, so the cases are
// numbered and `what` is printed only on failure.
INSTANTIATE_TEST_SUITE_P(
    Settings, SavedSettingsRead,
    ::testing::Values(
        SavedSettingsCase{"a whole record", R"({"notifications": false, "vibrations": true, "masterVolume": 0.5,
            "soundsVolume": 0.75, "musicVolume": 0.25, "locale": "de-DE"})",
                          R"({"notifications": false, "vibrations": true, "masterVolume": 0.5,
            "soundsVolume": 0.75, "musicVolume": 0.25, "locale": "de-DE"})"},
        SavedSettingsCase{"only the members present", R"({"soundsVolume": 0.5})",
                          R"({"notifications": true, "vibrations": false, "masterVolume": 1.0,
            "soundsVolume": 0.5, "musicVolume": 1.0, "locale": "none"})"},
        SavedSettingsCase{"volumes beyond either end", R"({"masterVolume": 7, "soundsVolume": -2, "musicVolume": 1.5})",
                          R"({"notifications": true, "vibrations": false, "masterVolume": 1.0,
            "soundsVolume": 0.0, "musicVolume": 1.0, "locale": "none"})"},
        SavedSettingsCase{"members of the wrong kind are left as they were",
                          R"({"notifications": "yes", "musicVolume": "loud", "locale": 5})",
                          R"({"notifications": true, "vibrations": false, "masterVolume": 1.0,
            "soundsVolume": 1.0, "musicVolume": 1.0, "locale": "none"})"}));

} // namespace
