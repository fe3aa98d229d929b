/*
 * Checks how RecipeReader turns the JSON text of a sound recipe into a Recipe, or refuses it with
 * a list of errors. Good recipes are read to see which values are filled in when left out. Two
 * tables of bad input, one of contents and one of file names, each hold cases with a single
 * mistake that must give a single error. A last test puts several mistakes into one recipe and
 * expects them all, in order, from one call to Read.
 */
#include "tools/soundgen/RecipeReader.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using SoundGen::Recipe;
using SoundGen::RecipeError;
using SoundGen::RecipeReader;
using SoundGen::Wave;

// Only a name: the tests hand the JSON to Read themselves. The clip takes its own name from it,
// here door_open.
constexpr const char* FILE_NAME = "content/sound/door_open.json";

TEST(RecipeReader, FillsWhatARecipeLeavesOut) {
    RecipeReader reader(FILE_NAME);
    const auto recipe = reader.Read(R"({
        "seed": 3,
        "echo": {"delay": 0.1, "feedback": 0.5, "mix": 0.2},
        "layers": [
            {"wave": "saw", "frequency": 110, "duration": 0.4, "start": 0.1},
            {"wave": "noise", "duration": 0.05, "start": [0, 0.2], "seed": 99}
        ]})");
    // The message is built only when the check fails, which is when there is an error for front()
    // to return.
    ASSERT_TRUE(recipe) << reader.Errors().front().Text();
    EXPECT_EQ(recipe->name, "door_open");
    EXPECT_EQ(recipe->channels, 1);
    // The last layer ends at 0.5 s; the echo rings on for seven repeats of 0.1 s (0.5^7 < 1/100).
    EXPECT_DOUBLE_EQ(recipe->duration, 0.5 + 0.7);
    ASSERT_EQ(recipe->layers.size(), 2u);
    EXPECT_EQ(recipe->layers[0].wave, Wave::saw);
    // The recipe gives no envelope, so the layer must get one with the default attack.
    EXPECT_EQ(recipe->layers[0].envelope->attack, SoundGen::Envelope{}.attack);
    EXPECT_EQ(recipe->layers[1].starts, (std::vector<double>{0, 0.2}));
    EXPECT_EQ(recipe->layers[1].seed, 99u);
    // The first layer names no seed; whatever it is given must not be the 99 the other one asked
    // for.
    EXPECT_NE(recipe->layers[0].seed, recipe->layers[1].seed);
}

TEST(RecipeReader, ALayerWithoutDurationRunsToTheClipsEnd) {
    RecipeReader reader(FILE_NAME);
    const auto recipe =
        reader.Read(R"({"duration": 2, "layers": [{"wave": "sine", "frequency": 55, "start": 0.5}]})");
    ASSERT_TRUE(recipe);
    // What is left of the clip after the start: 2 - 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(recipe->layers[0].duration, 1.5);
}

// A recipe with one mistake. The field is the path the error must give, such as layers[0].gain, or
// empty when the document as a whole is at fault; the complaint need only be a part of the
// message.
struct BadCase {
    const char* name;
    const char* recipe;
    const char* field;
    const char* complaint;
};

class BadRecipe : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecipe, IsRefusedNamingTheFileAndTheField) {
    const auto& param = GetParam();
    RecipeReader reader(FILE_NAME);
    EXPECT_EQ(reader.Read(param.recipe), std::nullopt);
    // Exactly one error: a mistake must not set off further complaints about the same recipe.
    ASSERT_EQ(reader.Errors().size(), 1u);
    const RecipeError& error = reader.Errors().front();
    EXPECT_EQ(error.file, FILE_NAME);
    EXPECT_EQ(error.field, param.field);
    EXPECT_NE(error.message.find(param.complaint), std::string::npos) << error.Text();
}

// Pastes more fields into an otherwise good layer by joining string literals, so the argument must
// be a literal that starts with a comma. A duty of 0.3 gives {"layers": [{"wave": "sine",
// "frequency": 440, "duration": 0.2, "duty": 0.3}]}.
#define LAYER(fields) R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.2)" fields "}]}"
// Works like LAYER, for a looping clip of one second. The layer has no duration of its own, so
// unless the argument adds one or a start, it sounds through the whole loop.
#define LOOP(fields)                                                                                         \
    R"({"loop": true, "duration": 1, "layers": [{"wave": "sine", "frequency": 55)" fields "}]}"

// The numbers are chosen to break one rule each. Fades of 0.15 and 0.1 add up to 0.25 in a layer
// of 0.2; a layer of 0.2 does not fit a clip of 0.1; a start of 1.5 lies outside a loop of 1. A
// layer that spans the whole loop may not fade in, slide or sweep its filter, because its end
// would then not match its beginning where the loop starts over. A case added here must keep to
// one mistake, or the count of errors fails.
INSTANTIATE_TEST_SUITE_P(
    RecipeReader, BadRecipe,
    ::testing::Values(
        BadCase{"NotJson", "{\"layers\": [", "", "not valid JSON"},
        BadCase{"NotAnObject", "[]", "", "expected an object"},
        BadCase{"NoLayers", "{}", "layers", "one or more layers"},
        BadCase{"EmptyLayers", R"({"layers": []})", "layers", "one or more layers"},
        BadCase{"LayerNotAnObject", R"({"layers": [3]})", "layers[0]", "expected an object"},
        BadCase{"MisspeltField", LAYER(R"(, "gian": 0.5)"), "layers[0].gian", "unknown field"},
        BadCase{"MisspeltTopField", R"({"chanels": 2, "layers": [{"wave": "noise", "duration": 1}]})",
                "chanels", "unknown field"},
        BadCase{"UnknownWave", R"({"layers": [{"wave": "pulse", "frequency": 440, "duration": 1}]})",
                "layers[0].wave", "one of sine, square, saw, triangle, noise"},
        BadCase{"NoWave", R"({"layers": [{"frequency": 440, "duration": 1}]})", "layers[0].wave", "missing"},
        BadCase{"NoFrequency", R"({"layers": [{"wave": "saw", "duration": 1}]})", "layers[0].frequency",
                "missing: expected a number of Hz"},
        BadCase{"FrequencyTooHigh", LAYER(R"(, "frequencyEnd": 30000)"), "layers[0].frequencyEnd",
                "from 10 to 20000, got 30000"},
        BadCase{"FrequencyAsText", R"({"layers": [{"wave": "sine", "frequency": "A4", "duration": 1}]})",
                "layers[0].frequency", "got \"A4\""},
        BadCase{"NoiseWithPitch", R"({"layers": [{"wave": "noise", "frequency": 440, "duration": 1}]})",
                "layers[0].frequency", "noise has no pitch"},
        BadCase{"DutyOfASine", LAYER(R"(, "duty": 0.3)"), "layers[0].duty", "only a square wave"},
        BadCase{"SustainAboveOne", LAYER(R"(, "envelope": {"sustain": 2})"), "layers[0].envelope.sustain",
                "from 0 to 1"},
        BadCase{"FadesLongerThanTheLayer", LAYER(R"(, "envelope": {"attack": 0.15, "release": 0.1})"),
                "layers[0].envelope", "longer than the layer"},
        BadCase{"VibratoWithoutDepth", LAYER(R"(, "vibrato": {"rate": 5})"), "layers[0].vibrato.depth",
                "missing"},
        BadCase{"FilterWobbleTooDeep",
                LAYER(R"(, "lowpass": {"cutoff": 800, "wobble": {"rate": 1, "depth": 9}})"),
                "layers[0].lowpass.wobble.depth", "octaves"},
        BadCase{"FilterWithoutCutoff", LAYER(R"(, "highpass": {})"), "layers[0].highpass.cutoff", "missing"},
        BadCase{"BadStartInAList", LAYER(R"(, "start": [0.1, "later"])"), "layers[0].start",
                "or a list of them"},
        BadCase{"PanInMono", LAYER(R"(, "pan": 0.5)"), "layers[0].pan", "stereo"},
        BadCase{"RunsPastTheClip",
                R"({"duration": 0.1, "layers": [{"wave": "sine", "frequency": 440, "duration": 0.2}]})",
                "layers[0].duration", "past the clip's end"},
        BadCase{"StartsAfterTheClip",
                R"({"duration": 0.1, "layers": [{"wave": "sine", "frequency": 440, "start": 0.2}]})",
                "layers[0].start", "after the clip has ended"},
        BadCase{"DurationNeeded", R"({"layers": [{"wave": "sine", "frequency": 440}]})", "layers[0].duration",
                "missing"},
        BadCase{"RepeatedLayerNeedsDuration",
                R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 440, "start": [0, 0.5]}]})",
                "layers[0].duration", "starts more than once"},
        BadCase{"ThreeChannels", R"({"channels": 3, "layers": [{"wave": "noise", "duration": 1}]})",
                "channels", "from 1 to 2"},
        BadCase{"EchoWithoutFeedback",
                R"({"echo": {"delay": 0.1, "mix": 0.2}, "layers": [{"wave": "noise", "duration": 1}]})",
                "echo.feedback", "missing"},
        BadCase{"LoopWithoutDuration", R"({"loop": true, "layers": [{"wave": "noise", "duration": 1}]})",
                "duration", "a looping clip needs its length"},
        BadCase{"LayerOutsideTheLoop", LOOP(R"(, "start": 1.5, "duration": 0.2)"), "layers[0].start",
                "inside the loop"},
        BadCase{"LoopDroneFadingIn", LOOP(R"(, "envelope": {"attack": 0.5})"), "layers[0].envelope",
                "spans the whole loop"},
        BadCase{"LoopDroneSliding", LOOP(R"(, "frequencyEnd": 60)"), "layers[0].frequencyEnd",
                "cannot slide"},
        BadCase{"LoopDroneSweepingItsFilter", LOOP(R"(, "lowpass": {"cutoff": 300, "cutoffEnd": 900})"),
                "layers[0].lowpass.cutoffEnd", "cannot sweep"}),
    [](const auto& info) { return info.param.name; });

#undef LAYER
#undef LOOP

// A path whose last part makes a bad clip name, and a part of the message that must say why.
struct NameCase {
    const char* file;
    const char* complaint;
};

class BadName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BadName, IsRefusedBecauseTheClipIsNamedAfterTheFile) {
    RecipeReader reader(GetParam().file);
    // The recipe itself is good, so the one error can only come from the file's name.
    EXPECT_EQ(reader.Read(R"({"layers": [{"wave": "noise", "duration": 1}]})"), std::nullopt);
    ASSERT_EQ(reader.Errors().size(), 1u);
    EXPECT_NE(reader.Errors().front().message.find(GetParam().complaint), std::string::npos)
        << reader.Errors().front().Text();
}

// The names fail on capitals, a hyphen, a doubled underscore and a leading digit. The last, clips,
// is well formed but refused all the same, with a message that speaks of the manifest. The cases
// carry no names, so the test framework numbers them from 0.
INSTANTIATE_TEST_SUITE_P(RecipeReader, BadName,
                         ::testing::Values(NameCase{"sound/DoorOpen.json", "lower_snake_case"},
                                           NameCase{"sound/door-open.json", "lower_snake_case"},
                                           NameCase{"sound/door__open.json", "lower_snake_case"},
                                           NameCase{"sound/2door.json", "lower_snake_case"},
                                           NameCase{"sound/clips.json", "manifest"}));

// Three separate mistakes: a peak out of range, a sine without a frequency, and a negative gain in
// the second layer. Reading must go on after each one, so that an author can mend them all in one
// go.
TEST(RecipeReader, ReportsEveryProblemAtOnce) {
    RecipeReader reader(FILE_NAME);
    EXPECT_EQ(reader.Read(R"({"peak": 2, "layers": [{"wave": "sine", "duration": 1},
                                                    {"wave": "noise", "duration": 1, "gain": -1}]})"),
              std::nullopt);
    std::vector<std::string> texts;
    for (const RecipeError& error : reader.Errors()) {
        texts.push_back(error.Text());
    }
    // Compares whole texts, so it fixes their form, which is file, field and message joined by
    // colons, and their order: the clip's own field first, then the layers by index. Rewording a
    // message or changing a range means changing these lines too.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "content/sound/door_open.json: peak: expected a number from 0.05 to 1, got 2",
                  "content/sound/door_open.json: layers[0].frequency: missing: expected a number of Hz "
                  "from 10 to 20000",
                  "content/sound/door_open.json: layers[1].gain: expected a number from 0 to 4, got -1"}));
}

} // namespace
