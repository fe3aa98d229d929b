/*
 * Exercises the catalogue of sound clips, first with manifests handed over as parsed JSON and then
 * with a file loaded from the content root. The bad-entry cases each spoil one clip beside two
 * good ones and expect a single error naming the source, the clip and the field. Failed reads and
 * loads are tried on a catalogue that already holds clips, to show that nothing old survives.
 */
#include "platform/audio/AudioClipCatalogue.h"

#include "../services/TempDataDirectory.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::AudioClip;
using Platform::AudioClipCatalogue;
using Platform::Json;
using Platform::LogCapture;
using Platform::LogLevel;

// The good manifest that the other tests build on; the counts of 2 below depend on its two clips.
constexpr const char* MANIFEST = R"({"clips": {
    "ambient_dungeon": {"length": 48.0, "frequency": 44100, "channels": 2},
    "ui_tap": {"length": 0.08, "frequency": 44100, "channels": 1}
}})";

TEST(AudioClipCatalogue, ReadsEveryClipOfTheManifest) {
    AudioClipCatalogue catalogue;
    const LogCapture log;
    EXPECT_TRUE(catalogue.Read(Json::parse(MANIFEST), "sound/clips"));
    EXPECT_EQ(catalogue.Count(), 2u);
    // Compares the whole clip, including the name, which the manifest gives only as the key of the
    // entry.
    EXPECT_EQ(catalogue.Find("ambient_dungeon"),
              (AudioClip{.name = "ambient_dungeon", .length = 48.0, .channels = 2, .frequency = 44100}));
    EXPECT_EQ(catalogue.Find("ui_tap")->length, 0.08);
    EXPECT_EQ(catalogue.Find("missing"), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 0u);
}

struct BadEntryCase {
    const char* name;
    const char* entry;
    // Path below "clips." in the message: the clip alone when its entry is no object, otherwise
    // the clip and its field.
    const char* field;
};

class BadEntry : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(BadEntry, IsLoggedWithFileClipAndFieldAndTheRestKept) {
    const auto& param = GetParam();
    Json manifest = Json::parse(MANIFEST);
    // Each case adds its entry to a freshly parsed manifest, so one case cannot affect another.
    manifest["clips"]["door_open"] = Json::parse(param.entry);
    AudioClipCatalogue catalogue;
    const LogCapture log;

    EXPECT_FALSE(catalogue.Read(manifest, "sound/clips"));

    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    // For NoLength the message must contain "sound/clips: clips.door_open.length:".
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("sound/clips: clips.") + param.field + ":"))
        << log.Lines().at(0).text;
    EXPECT_EQ(catalogue.Find("door_open"), std::nullopt);
    // The two good clips remain although the read returned false, so false does not mean an empty
    // catalogue.
    EXPECT_EQ(catalogue.Count(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    AudioClipCatalogue, BadEntry,
    ::testing::Values(
        BadEntryCase{"NotAnObject", "0.5", "door_open"},
        BadEntryCase{"NoLength", R"({"frequency": 44100, "channels": 1})", "door_open.length"},
        BadEntryCase{"ZeroLength", R"({"length": 0, "frequency": 44100, "channels": 1})", "door_open.length"},
        BadEntryCase{"TextLength", R"({"length": "1", "frequency": 44100, "channels": 1})",
                     "door_open.length"},
        BadEntryCase{"FractionalFrequency", R"({"length": 1, "frequency": 44.1, "channels": 1})",
                     "door_open.frequency"},
        BadEntryCase{"NegativeFrequency", R"({"length": 1, "frequency": -1, "channels": 1})",
                     "door_open.frequency"},
        BadEntryCase{"ThreeChannels", R"({"length": 1, "frequency": 44100, "channels": 3})",
                     "door_open.channels"},
        BadEntryCase{"NoChannels", R"({"length": 1, "frequency": 44100})", "door_open.channels"}),
    [](const auto& info) { return info.param.name; });

TEST(AudioClipCatalogue, AManifestWithoutClipsIsAnErrorAndEmptiesTheCatalogue) {
    AudioClipCatalogue catalogue;
    // Loads two clips first, so that the count of 0 at the end shows they were removed.
    catalogue.Read(Json::parse(MANIFEST), "sound/clips");
    const LogCapture log;
    // The key is "clip" instead of "clips", so the required object is absent even though the JSON
    // itself is valid.
    EXPECT_FALSE(catalogue.Read(Json::parse(R"({"clip": {}})"), "sound/clips"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sound/clips: clips:"));
    EXPECT_EQ(catalogue.Count(), 0u);
}

// A content root of its own, holding what the sound tool writes.
class AudioClipCatalogueLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        // The content root is shared by the whole process. It is remembered here and put back in
        // TearDown, or later tests would look for their content in the temporary directory.
        previousRoot = Platform::Resources::ContentRoot();
        Platform::Resources::SetContentRoot(temp.Path());
    }
    void TearDown() override { Platform::Resources::SetContentRoot(previousRoot); }

    ServicesTest::TempDirectory temp;
    std::filesystem::path previousRoot;
};

TEST_F(AudioClipCatalogueLoad, ReadsTheManifestUnderTheContentRoot) {
    // Creates the folder before the manifest is written into it.
    ASSERT_TRUE(Platform::Files::CreateDirectories(temp.Path() / "sound"));
    ASSERT_TRUE(Platform::Files::WriteAtomic(temp.Path() / "sound/clips.json", MANIFEST));
    AudioClipCatalogue catalogue;
    EXPECT_TRUE(catalogue.Load());
    EXPECT_EQ(catalogue.Find("ui_tap")->length, 0.08);
}

TEST_F(AudioClipCatalogueLoad, AMissingManifestLeavesNoClipsAndSaysWhere) {
    AudioClipCatalogue catalogue;
    // Gives the catalogue clips from another source, so the failed load has something to clear.
    catalogue.Read(Json::parse(MANIFEST), "earlier");
    const LogCapture log;
    // Nothing was written under the temporary root, so the manifest cannot be found.
    EXPECT_FALSE(catalogue.Load());
    EXPECT_EQ(catalogue.Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sound/clips"));
}

} // namespace
