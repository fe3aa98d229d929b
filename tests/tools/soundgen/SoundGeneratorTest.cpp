/*
 * Runs the whole generator on small folders of recipes and inspects what lands on disk: the WAV
 * headers and samples, the clips.json manifest and the text of the error report. The fixture gives
 * each test two fresh scratch folders, with a stereo and a mono recipe already in the first; tests
 * for bad input add further recipes before generating. Failing runs must leave the output folder
 * empty, even when some of the recipes are good.
 */
#include "tools/soundgen/SoundGenerator.h"

#include "SoundTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using SoundGen::SoundGenerator;
using SoundTest::ReadBytes;
using SoundTest::ReadWav;
using SoundTest::TempFolder;

// The sine names no duration, so it lasts the whole 0.25 s of the clip; the noise covers only the
// first 0.05 s.
constexpr const char* STEREO_PING = R"({"channels": 2, "duration": 0.25, "peak": 0.7, "layers": [
    {"wave": "sine", "frequency": 880, "pan": -0.5, "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.3}},
    {"wave": "noise", "duration": 0.05, "gain": 0.2, "pan": 0.5, "highpass": {"cutoff": 2000}}]})";
// Leaves out channels, peak and clip duration, so it exercises the defaults: mono, a peak of 0.8,
// and a length taken from its one layer, 0 + 0.3 = 0.3 s.
constexpr const char* MONO_THUD = R"({"layers": [
    {"wave": "sine", "frequency": 90, "frequencyEnd": 45, "duration": 0.3}]})";

// A folder of recipes and another for what the tool makes of them.
class SoundGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A TempFolder's path stays empty when the folder couldn't be made. Stopping here keeps
        // the test body from running on an empty path.
        ASSERT_FALSE(recipes.Path().empty());
        ASSERT_FALSE(out.Path().empty());
        recipes.Write("ping.json", STEREO_PING);
        recipes.Write("thud.json", MONO_THUD);
    }
    // `report` is never cleared, so a test that generates twice sees the messages of both runs in
    // it.
    bool Generate(const fs::path& into) { return SoundGenerator::Generate(recipes.Path(), into, report); }

    TempFolder recipes;
    TempFolder out;
    std::ostringstream report;
};

struct WavCase {
    const char* clip;
    int channels;
    double length;
};

class WrittenWav : public SoundGeneratorTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WrittenWav, IsSixteenBitPcmOfTheRecipesLengthAndAudible) {
    const auto& param = GetParam();
    ASSERT_TRUE(Generate(out.Path())) << report.str();
    const auto wav = ReadWav(ReadBytes(out.Path() / (std::string(param.clip) + ".wav")));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->riff, "RIFF");
    EXPECT_EQ(wav->wave, "WAVE");
    EXPECT_EQ(wav->fmt, "fmt ");
    EXPECT_EQ(wav->data, "data");
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes - 8 = 36,
    // plus the data.
    EXPECT_EQ(wav->riffSize, 36 + wav->dataSize);
    EXPECT_EQ(wav->fmtSize, 16u);
    EXPECT_EQ(wav->format, 1u);
    EXPECT_EQ(wav->bits, 16u);
    EXPECT_EQ(wav->rate, 44100u);
    EXPECT_EQ(wav->channels, param.channels);
    EXPECT_EQ(wav->blockAlign, 2 * param.channels);
    EXPECT_EQ(wav->byteRate, 44100u * wav->blockAlign);
    // A frame is one sample for each channel, so the count doesn't depend on the channels: 0.25 s
    // is 11025 frames and 0.3 s is 13230.
    EXPECT_EQ(wav->Frames(), static_cast<std::size_t>(std::lround(param.length * 44100)));
    EXPECT_GT(wav->Peak(), 32767 / 4);
}

INSTANTIATE_TEST_SUITE_P(SoundGenerator, WrittenWav,
                         ::testing::Values(WavCase{"ping", 2, 0.25}, WavCase{"thud", 1, 0.3}),
                         [](const auto& info) { return info.param.clip; });

TEST_F(SoundGeneratorTest, NormalisesEachClipToItsPeak) {
    ASSERT_TRUE(Generate(out.Path())) << report.str();
    // 0.7 * 32767 is 22936.9, which no whole sample can hit, hence the tolerance of 1.
    EXPECT_NEAR(ReadWav(ReadBytes(out.Path() / "ping.wav"))->Peak(), 0.7 * 32767, 1);
    EXPECT_NEAR(ReadWav(ReadBytes(out.Path() / "thud.wav"))->Peak(), 0.8 * 32767, 1);
}

TEST_F(SoundGeneratorTest, WritesTheManifestTheEngineReads) {
    ASSERT_TRUE(Generate(out.Path())) << report.str();
    const auto manifest = nlohmann::json::parse(ReadBytes(out.Path() / "clips.json"));
    // Both sides are compared as parsed JSON, so the order of keys and the spacing in the file
    // don't matter.
    EXPECT_EQ(manifest, nlohmann::json::parse(R"({"clips": {
        "ping": {"length": 0.25, "frequency": 44100, "channels": 2},
        "thud": {"length": 0.3, "frequency": 44100, "channels": 1}}})"));
}

TEST_F(SoundGeneratorTest, TheSameRecipesGiveTheSameBytes) {
    const TempFolder again;
    ASSERT_TRUE(Generate(out.Path())) << report.str();
    ASSERT_TRUE(Generate(again.Path())) << report.str();
    for (const char* file : {"ping.wav", "thud.wav", "clips.json"}) {
        EXPECT_EQ(ReadBytes(out.Path() / file), ReadBytes(again.Path() / file)) << file;
    }
}

TEST_F(SoundGeneratorTest, ABadRecipeIsReportedWithFileAndFieldAndNothingIsWritten) {
    // Two bad recipes with different mistakes join the two good ones: the run must report both
    // instead of stopping at the first, and must not write the good clips either.
    recipes.Write("growl.json", R"({"layers": [{"wave": "saw", "frequency": -80, "duration": 1}]})");
    recipes.Write("drip.json",
                  R"({"layers": [{"wave": "sine", "frequency": 900, "duration": 0.1, "gian": 1}]})");
    EXPECT_FALSE(Generate(out.Path()));
    const std::string text = report.str();
    EXPECT_NE(text.find((recipes.Path() / "growl.json").string() +
                        ": layers[0].frequency: expected a number of Hz"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find((recipes.Path() / "drip.json").string() + ": layers[0].gian: unknown field"),
              std::string::npos)
        << text;
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

TEST_F(SoundGeneratorTest, ARecipeThatMakesNoSoundIsAnError) {
    // A gain of 0 is within the range the reader accepts, so this recipe reads without error and
    // is refused only for what it renders.
    recipes.Write("hush.json", R"({"layers": [{"wave": "noise", "duration": 0.1, "gain": 0}]})");
    EXPECT_FALSE(Generate(out.Path()));
    EXPECT_NE(report.str().find("hush.json: layers: the recipe renders only silence"), std::string::npos)
        << report.str();
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

TEST_F(SoundGeneratorTest, AFolderWithoutRecipesIsAnError) {
    const TempFolder empty;
    // An existing folder with nothing in it and a folder that doesn't exist must fail with
    // different messages; both collect in the same report.
    EXPECT_FALSE(SoundGenerator::Generate(empty.Path(), out.Path(), report));
    EXPECT_FALSE(SoundGenerator::Generate(empty.Path() / "missing", out.Path(), report));
    EXPECT_NE(report.str().find("no recipes"), std::string::npos);
    EXPECT_NE(report.str().find("not a folder of recipes"), std::string::npos);
}

} // namespace
