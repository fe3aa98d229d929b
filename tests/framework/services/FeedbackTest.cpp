/*
 * Tests the feedback a player feels and hears: vibrations, the sound that goes with them, and the
 * table that pairs the two. VibrationsHandler limits how many vibrations overlap and respects the
 * player's setting, while FeedbackHandler looks a feedback kind up in the haptic table and returns
 * the length of the sound it plays. The table reaches the handlers through a root function that
 * the fixture sets. Results are read back from the device's record of played presets and clips.
 * The last part feeds JSON straight to the table reader and checks both the kept entries and the
 * logged problems.
 */
#include "ServicesFixture.h"
#include "framework/managers/FeedbackHandler.h"
#include "framework/managers/SettingsManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/managers/VibrationsHandler.h"
#include "platform/core/Object.h"

namespace {

using Platform::Device;
using Vog::Managers::FeedbackHandler;
using Vog::Managers::FeedbackType;
using Vog::Managers::HapticTable;
using Vog::Managers::HapticTypes;
using Vog::Managers::SettingsManager;
using Vog::Managers::SoundManager;
using Vog::Managers::VibrationsHandler;
using Vog::Sounds::AudioClipName;

class VibrationsTest : public ServicesTest::ServicesFixture {
protected:
    VibrationsTest() { Device::SetHapticsSupported(true); }
    // With a root, the handler probes the device once; without one it keeps its starting limit of 2.
    void GiveRoot() {
        // The root returns the address of the fixture's own table, so entries that a test adds
        // afterwards are seen by the handlers.
        VibrationsHandler::SetRoot([this] { return &table; });
    }

    HapticTable table;
};

TEST_F(VibrationsTest, TwoMayOverlapAndTheThirdWaitsForTheFirstToEnd) {
    VibrationsHandler::Vibrate(HapticTypes::Success);
    VibrationsHandler::Vibrate(HapticTypes::Warning);
    // Both slots are taken, so this call is dropped and not queued: the later list goes from 2
    // straight to 6, the preset of HeavyImpact.
    VibrationsHandler::Vibrate(HapticTypes::Failure);
    EXPECT_EQ(Device::HapticPresetsPlayed(), (std::vector<int>{1, 2}));
    // By 0.08 s a slot is free again, so the next call is played.
    RunUntil(0.08);
    VibrationsHandler::Vibrate(HapticTypes::HeavyImpact);
    EXPECT_EQ(Device::HapticPresetsPlayed(), (std::vector<int>{1, 2, 6}));
}

TEST_F(VibrationsTest, NoneTakesASlotButPlaysNothing) {
    VibrationsHandler::Vibrate(HapticTypes::None);
    VibrationsHandler::Vibrate(HapticTypes::None);
    // The two None calls fill the starting limit of 2, so this real vibration is refused and the
    // device has played nothing at all.
    VibrationsHandler::Vibrate(HapticTypes::Success);
    EXPECT_TRUE(Device::HapticPresetsPlayed().empty());
    EXPECT_EQ(VibrationsHandler::Played(), (std::vector<HapticTypes>{HapticTypes::None, HapticTypes::None}));
}

TEST_F(VibrationsTest, VibrationsSwitchedOffAreSilentUnlessForced) {
    SettingsManager& settings = Platform::CreateObject("Settings").AddComponent<SettingsManager>();
    settings.SetVibrations(false);
    VibrationsHandler::Vibrate(HapticTypes::Success, false);
    EXPECT_TRUE(Device::HapticPresetsPlayed().empty());
    // The second argument forces the vibration past the player's setting, which is still off.
    VibrationsHandler::Vibrate(HapticTypes::Success, true);
    EXPECT_EQ(Device::HapticPresetsPlayed(), (std::vector<int>{1}));
}

TEST_F(VibrationsTest, TheProbeRaisesTheLimitOnADeviceThatTakesEveryPattern) {
    // Without the root no probe takes place and the limit would stay at 2.
    GiveRoot();
    EXPECT_TRUE(VibrationsHandler::VibrationsDefaultValue());
    EXPECT_TRUE(VibrationsHandler::IsInitialized());
    // Real time stands still within a headless frame, so all 21 silent plays fit into 20 ms.
    EXPECT_EQ(VibrationsHandler::MaxConcurrentVibrations(), 20);
    EXPECT_EQ(Device::HapticClipsPlayed(), 21);
}

TEST_F(VibrationsTest, APatternBecomesTheClipTextWithItsEnvelope) {
    // The first list holds times and the second amplitudes, paired by position. The amplitude 1.5
    // is out of range and appears as 1 in the clip text, while 0.2 passes unchanged.
    VibrationsHandler::Pattern pattern{{0, 0.5f}, {0.2f, 1.5f}, {}};
    VibrationsHandler::PlayPattern(pattern);
    EXPECT_NE(pattern.clip.find(R"([{ "time": 0, "amplitude": 0.2 }, { "time": 0.5, "amplitude": 1 }])"),
              std::string::npos)
        << pattern.clip;
    // Two times but one amplitude cannot be paired, so no clip text is made.
    VibrationsHandler::Pattern uneven{{0, 0.5f}, {0.2f}, {}};
    VibrationsHandler::PlayPattern(uneven);
    EXPECT_TRUE(uneven.clip.empty());
}

class FeedbackTest : public VibrationsTest {
protected:
    // The two clips differ in length, 0.1 s and 0.3 s, so the value returned by Feedback tells
    // which one was played. The files must be written before the catalogue is loaded.
    FeedbackTest() {
        WriteContent("sound/clips.json",
                     R"({"clips": {"tap": {"length": 0.1, "frequency": 44100, "channels": 1},
            "thud": {"length": 0.3, "frequency": 44100, "channels": 1}}})");
        WriteContent("config/sounds.json", R"({"audioClips": [
            {"id": "guiButtonOnClick", "audioSource": "guiFeedback", "audioClip": "tap"},
            {"id": "MonsterAttack", "audioClip": "thud"}]})");
        Platform::AudioClipCatalogue::Shared().Load();
        Platform::CreateObject("Sound").AddComponent<SoundManager>();
        GiveRoot();
    }
};

TEST_F(FeedbackTest, WithAnEmptyHapticTableAClickOnlySounds) {
    // The kind has no entry in the table, so there is no vibration, but the sound still plays and
    // its 0.1 s is returned.
    EXPECT_FLOAT_EQ(FeedbackHandler::Feedback(FeedbackType::guiButtonOnClick), 0.1f);
    EXPECT_TRUE(VibrationsHandler::Played().empty());
}

TEST_F(FeedbackTest, TheTablesVibrationGoesWithTheSoundAndAGivenClipWins) {
    table[FeedbackType::guiButtonOnClick] = HapticTypes::LightImpact;
    // The given clip replaces the kind's own, so the result is the 0.3 s of "thud" and not the 0.1
    // s of "tap". The vibration still comes from the kind's table entry.
    EXPECT_FLOAT_EQ(
        FeedbackHandler::Feedback(FeedbackType::guiButtonOnClick, {}, AudioClipName::MonsterAttack), 0.3f);
    EXPECT_EQ(Device::HapticPresetsPlayed(), (std::vector<int>{4}));
}

TEST_F(FeedbackTest, TheSoundPlaysWithVibrationsOff) {
    table[FeedbackType::guiButtonOnClick] = HapticTypes::LightImpact;
    // The setting silences the table's vibration alone; the returned length shows that the sound
    // was played.
    Platform::CreateObject("Settings").AddComponent<SettingsManager>().SetVibrations(false);
    EXPECT_FLOAT_EQ(FeedbackHandler::Feedback(FeedbackType::guiButtonOnClick), 0.1f);
    EXPECT_TRUE(Device::HapticPresetsPlayed().empty());
}

TEST_F(FeedbackTest, NothingWithoutAKindOrWithoutTheRoot) {
    EXPECT_EQ(FeedbackHandler::Feedback(FeedbackType::Invalid), 0);
    // This kind returned 0.1 in the tests above, so the 0 that follows is due to the missing root.
    VibrationsHandler::SetRoot({});
    EXPECT_EQ(FeedbackHandler::Feedback(FeedbackType::guiButtonOnClick), 0);
}

struct HapticTableCase {
    const char* what;
    const char* json;
    HapticTable expected;
    // A null pointer here means that the case must log no error at all.
    const char* error; // the problem logged, or none
};

// Entries are judged one by one: a bad kind or vibration drops that entry with a message naming
// it, and valid entries beside it stay. JSON that is not an object gives an empty table.
const HapticTableCase HAPTIC_TABLE_CASES[] = {
    {"kinds and vibrations by name",
     R"({"guiButtonOnClick": "Selection", "PlayerTakeDamage": "HeavyImpact"})",
     {{FeedbackType::guiButtonOnClick, HapticTypes::Selection},
      {FeedbackType::PlayerTakeDamage, HapticTypes::HeavyImpact}},
     nullptr},
    {"None is a vibration that plays nothing", R"({"PlayerKilled": "None"})",
     {{FeedbackType::PlayerKilled, HapticTypes::None}}, nullptr},
    {"an unknown kind is left out, the rest kept", R"({"Sneeze": "Selection", "MonsterKilled": "Success"})",
     {{FeedbackType::MonsterKilled, HapticTypes::Success}}, "startup: hapticTable: \"Sneeze\" is no feedback kind"},
    {"Invalid is no kind to feel", R"({"Invalid": "Selection"})", {},
     "startup: hapticTable: \"Invalid\" is no feedback kind"},
    {"an unknown vibration", R"({"guiButtonOnClick": "Rumble"})", {},
     "startup: hapticTable: guiButtonOnClick: \"Rumble\" is no vibration"},
    {"a preset number is no name", R"({"guiButtonOnClick": 4})", {},
     "startup: hapticTable: guiButtonOnClick: 4 is no vibration"},
    {"no object at all", R"(["Selection"])", {}, "startup: hapticTable: is not an object of feedback kinds"},
};

// The reader works on parsed JSON alone, so this fixture captures the log and needs none of the
// services set up above.
class HapticTableContent : public ::testing::TestWithParam<HapticTableCase> {
protected:
    Platform::LogCapture log;
};

TEST_P(HapticTableContent, IsReadByNameAndEveryBadEntryIsReported) {
    const HapticTableCase& c = GetParam();
    // The second argument names the source and becomes the start of each message, as in "startup:
    // hapticTable: ...".
    EXPECT_EQ(Vog::Managers::ReadHapticTable(Platform::Json::parse(c.json), "startup"), c.expected) << c.what;
    if (c.error) {
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.error)) << c.what;
    } else {
        EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Feedback, HapticTableContent, ::testing::ValuesIn(HAPTIC_TABLE_CASES));

} // namespace
