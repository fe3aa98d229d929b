/*
 * Renders small recipes written as JSON and measures the samples, so each test covers the recipe
 * reader as well as the synthesizer. Pitch is measured by counting rising zero crossings, level by
 * the RMS of a time window, and tone colour by how much neighbouring samples differ. Most checks
 * compare one stretch of a clip with another, because the final normalising makes absolute levels
 * depend on the whole clip. The loop tests rely on SoundTest::MeasureSeam, which the last test
 * here checks against sines with known seams.
 */
#include "tools/soundgen/Synthesizer.h"

#include "SoundTest.h"
#include "tools/soundgen/RecipeReader.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <string>

namespace {

using SoundGen::Recipe;
using SoundGen::SAMPLE_RATE;
using SoundGen::Sound;
using SoundGen::Synthesizer;

// The file name only has to satisfy the reader's rule for clip names; nothing is opened. When the
// JSON is refused the failure is recorded and an empty recipe returned, so the calling test goes
// on.
Recipe Read(const std::string& json) {
    SoundGen::RecipeReader reader("sound/test_clip.json");
    const auto recipe = reader.Read(json);
    EXPECT_TRUE(recipe) << (reader.Errors().empty() ? "" : reader.Errors().front().Text());
    return recipe.value_or(Recipe{});
}

std::vector<double> Channel(const Sound& sound, int channel) {
    std::vector<double> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < sound.samples.size(); i += sound.channels) {
        out.push_back(sound.samples[i]);
    }
    return out;
}

// The samples of [from, to) seconds.
std::vector<double> Window(const std::vector<double>& samples, double from, double to) {
    // Nothing is clamped: both times must lie within the clip, or the iterators run outside the
    // vector.
    return {samples.begin() + std::lround(from * SAMPLE_RATE),
            samples.begin() + std::lround(to * SAMPLE_RATE)};
}

// Needs at least one sample; an empty window would divide 0 by 0.
double Rms(const std::vector<double>& samples) {
    const double sum = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

int RisingZeroCrossings(const std::vector<double>& samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // A sample of exactly zero counts as already risen, so -0.2, 0, 0.3 is one crossing. A
        // wave that starts at zero gets no count for its first cycle, which is one reason the
        // tests allow a tolerance.
        count += samples[i - 1] < 0 && samples[i] >= 0;
    }
    return count;
}

// How much of the signal moves from one sample to the next: near 0 for a deep hum, near 1.4 for hiss.
double Brightness(const std::vector<double>& samples) {
    // Independent noise samples have differences with twice their variance, which gives the square
    // root of 2, about 1.4, for hiss.
    std::vector<double> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(samples[i] - samples[i - 1]);
    }
    return Rms(steps) / Rms(samples);
}

struct PitchCase {
    const char* wave;
    double frequency;
};

class Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch, EveryWaveCyclesAtItsFrequency) {
    const auto& param = GetParam();
    // The doubled braces are fmt's escape for literal ones. The clip lasts one second, so the
    // number of crossings is the frequency itself.
    const Sound sound = Synthesizer::Render(Read(fmt::format(
        R"({{"layers": [{{"wave": "{}", "frequency": {}, "duration": 1}}]}})", param.wave, param.frequency)));
    EXPECT_NEAR(RisingZeroCrossings(Channel(sound, 0)), param.frequency, 1);
}

INSTANTIATE_TEST_SUITE_P(Synthesizer, Pitch,
                         ::testing::Values(PitchCase{"sine", 440}, PitchCase{"square", 220},
                                           PitchCase{"saw", 110}, PitchCase{"triangle", 330},
                                           PitchCase{"sine", 55}),
                         [](const auto& info) {
                             // Sine appears twice, and test names must be unique, so the index is
                             // added: sine0 and sine4.
                             return std::string(info.param.wave) + std::to_string(info.index);
                         });

TEST(Synthesizer, ASlideGlidesExponentiallyFromItsStartToItsEndFrequency) {
    const auto samples = Channel(Synthesizer::Render(Read(R"({"layers": [{"wave": "sine", "frequency": 200,
        "frequencyEnd": 800, "duration": 1, "envelope": {"attack": 0, "release": 0}}]})")),
                                 0);
    // At 200 Hz a tenth of a second holds 20 cycles, at 800 Hz 80; half-way, exponentially, 400 Hz.
    EXPECT_NEAR(RisingZeroCrossings(Window(samples, 0, 0.1)), 20 * std::pow(4, 0.05), 1.5);
    // The pitch after t seconds is 200 * 4^t Hz. This window is centred on 0.5 s, so it holds 0.1
    // * 400 = 40 cycles; the next is centred on 0.95 s, about 746 Hz, and holds 74.6.
    EXPECT_NEAR(RisingZeroCrossings(Window(samples, 0.45, 0.55)), 40, 1.5);
    EXPECT_NEAR(RisingZeroCrossings(Window(samples, 0.9, 1.0)), 80 * std::pow(4, -0.05), 1.5);
}

TEST(Synthesizer, VibratoSwingsThePitchAroundItsNoteWithoutDrifting) {
    const auto samples = Channel(Synthesizer::Render(Read(R"({"layers": [{"wave": "sine", "frequency": 440,
        "duration": 1, "vibrato": {"rate": 2, "depth": 7}, "envelope": {"attack": 0, "release": 0}}]})")),
                                 0);
    // Seven semitones swing 440 Hz by about 220 Hz: up at the start of each cycle, down half-way.
    const int high = RisingZeroCrossings(Window(samples, 0, 0.05));
    // At a rate of 2 one swing takes 0.5 s, so its lowest point is at 0.25 s, the middle of this
    // window.
    const int low = RisingZeroCrossings(Window(samples, 0.225, 0.275));
    EXPECT_NEAR(high, 0.05 * 660, 3);
    EXPECT_NEAR(low, 0.05 * 220, 3);
    // One second holds two whole swings, so the cycles gained while the pitch is high must equal
    // those lost while it is low.
    EXPECT_NEAR(RisingZeroCrossings(samples), 440, 1);
}

TEST(Synthesizer, TheEnvelopeShapesTheLevel) {
    const auto samples = Channel(Synthesizer::Render(Read(R"({"layers": [{"wave": "sine", "frequency": 400,
        "duration": 1, "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.5, "release": 0.3}}]})")),
                                 0);
    // The level peaks at 0.1 s, where the attack ends and the decay begins; the window straddles
    // that moment, and the other levels are measured against it.
    const double full = Rms(Window(samples, 0.09, 0.11));
    EXPECT_LT(Rms(Window(samples, 0, 0.01)), full * 0.1);
    // Centred half-way through the attack, where a straight rise has reached half the full level.
    EXPECT_NEAR(Rms(Window(samples, 0.04, 0.06)), full * 0.5, full * 0.06);
    // The decay ends at 0.3 s and the release starts at 1 - 0.3 = 0.7 s, so this window holds
    // nothing but the sustain.
    EXPECT_NEAR(Rms(Window(samples, 0.35, 0.65)), full * 0.5, full * 0.03);
    // A straight-line release from 0.5 would still have an RMS near 0.03 of full here, so the
    // bound asks for one that is almost gone before the end.
    EXPECT_LT(Rms(Window(samples, 0.97, 1.0)), full * 0.02);
}

TEST(Synthesizer, PanningPlacesALayerBetweenTheSpeakers) {
    // The same tone plays hard left, then hard right, then in the centre, for half a second each.
    // The windows below stay 0.1 s away from the joins to miss the fades.
    const Sound sound = Synthesizer::Render(Read(R"({"channels": 2, "layers": [
        {"wave": "sine", "frequency": 300, "duration": 0.5, "pan": -1},
        {"wave": "sine", "frequency": 300, "duration": 0.5, "start": 0.5, "pan": 1},
        {"wave": "sine", "frequency": 300, "duration": 0.5, "start": 1.0}]})"));
    const auto left = Channel(sound, 0);
    const auto right = Channel(sound, 1);
    EXPECT_LT(Rms(Window(right, 0.1, 0.4)), 1e-6);
    EXPECT_LT(Rms(Window(left, 0.6, 0.9)), 1e-6);
    EXPECT_NEAR(Rms(Window(left, 1.1, 1.4)), Rms(Window(right, 1.1, 1.4)), 1e-6);
    // Panning keeps the power constant: in the centre each side gets 1 / sqrt(2), about 0.707, and
    // the two squares add up to 1.
    EXPECT_NEAR(Rms(Window(left, 1.1, 1.4)), Rms(Window(left, 0.1, 0.4)) / std::sqrt(2.0), 0.01);
}

TEST(Synthesizer, FiltersTakeAwayTheHighsOrTheLows) {
    // Each pair puts a plain layer before its filtered twin in one clip, so both get the same
    // normalising and their levels can be compared.
    const auto samples = Channel(Synthesizer::Render(Read(R"({"layers": [
        {"wave": "noise", "duration": 0.5},
        {"wave": "noise", "duration": 0.5, "start": 0.5, "lowpass": {"cutoff": 400}},
        {"wave": "sine", "frequency": 100, "duration": 0.5, "start": 1.0},
        {"wave": "sine", "frequency": 100, "duration": 0.5, "start": 1.5, "highpass": {"cutoff": 3000}}]})")),
                                 0);
    EXPECT_GT(Brightness(Window(samples, 0.05, 0.45)), 1.2);
    EXPECT_LT(Brightness(Window(samples, 0.55, 0.95)), 0.2);
    // A 100 Hz hum through a 3 kHz high-pass: each of its two poles leaves about a thirtieth of it.
    EXPECT_LT(Rms(Window(samples, 1.6, 1.9)), Rms(Window(samples, 1.1, 1.4)) * 0.01);
}

TEST(Synthesizer, TheEchoRepeatsASoundAtItsDelayAndDiesAway) {
    const auto samples =
        Channel(Synthesizer::Render(Read(R"({"echo": {"delay": 0.25, "feedback": 0.5, "mix": 0.5},
        "layers": [{"wave": "noise", "duration": 0.02, "envelope": {"attack": 0.001, "release": 0.005}}]})")),
                0);
    const double dry = Rms(Window(samples, 0, 0.02));
    // Between the end of the burst and its first repeat at 0.25 s there must be practically
    // nothing.
    EXPECT_LT(Rms(Window(samples, 0.05, 0.2)), dry * 1e-3);
    // The first repeat is scaled by the mix alone, 0.5; the second has also been through the
    // feedback once, 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Rms(Window(samples, 0.25, 0.27)), dry * 0.5, dry * 0.05);
    EXPECT_NEAR(Rms(Window(samples, 0.5, 0.52)), dry * 0.25, dry * 0.03);
    // The recipe gives no duration, so the reader adds a tail to the layer's 0.02 s: 0.5 needs 7
    // repeats to fall below 0.01, and 7 * 0.25 = 1.75, which makes 1.77 s.
    EXPECT_GT(samples.size(), static_cast<std::size_t>(1.75 * SAMPLE_RATE)); // room for the echoes to ring
}

TEST(Synthesizer, NormalisesToThePeakAndEndsWithoutAClick) {
    // A square wave with no release stops at full level, so the layer itself offers no fade to
    // bring the last sample near zero. The gain of 3 shows that normalising turns a loud mix down.
    const Sound sound = Synthesizer::Render(Read(R"({"peak": 0.6, "duration": 0.3,
        "layers": [{"wave": "square", "frequency": 90, "gain": 3, "envelope": {"attack": 0, "release": 0}}]})"));
    EXPECT_FLOAT_EQ(sound.Peak(), 0.6f);
    EXPECT_EQ(sound.Frames(), std::lround(0.3 * SAMPLE_RATE));
    EXPECT_LT(std::abs(sound.samples.back()), 1e-3);
}

TEST(Synthesizer, TheSameRecipeGivesTheSameSoundAndTheSeedChangesTheNoise) {
    const auto recipe = [](int seed) {
        return Read(fmt::format(R"({{"seed": {}, "layers": [{{"wave": "noise", "duration": 0.2,
            "lowpass": {{"cutoff": 900, "wobble": {{"rate": 3, "depth": 1}}}}}}]}})",
                                seed));
    };
    // Compares the samples exactly, with no tolerance: a render may depend on nothing but its
    // recipe.
    EXPECT_EQ(Synthesizer::Render(recipe(1)).samples, Synthesizer::Render(recipe(1)).samples);
    EXPECT_NE(Synthesizer::Render(recipe(1)).samples, Synthesizer::Render(recipe(2)).samples);
}

// Each loop puts something different across its seam.
struct LoopCase {
    const char* name;
    const char* layers;
};

class Loop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loop, EndsWhereItStarts) {
    // The echo is there so that its repeats, too, have to carry on from the end of the loop into
    // its start.
    const Sound sound = Synthesizer::Render(Read(fmt::format(
        R"({{"channels": 2, "loop": true, "duration": 2.5, "echo": {{"delay": 0.3, "feedback": 0.6, "mix": 0.4}},
            "layers": {}}})",
        GetParam().layers)));
    ASSERT_EQ(sound.Frames(), std::lround(2.5 * SAMPLE_RATE));
    // Silence would pass the seam check, since a jump of 0 is within an ordinary step of 0.
    ASSERT_GT(sound.Peak(), 0);
    for (int channel = 0; channel < 2; ++channel) {
        const SoundTest::Seam seam = SoundTest::MeasureSeam(Channel(sound, channel));
        EXPECT_TRUE(seam.Seamless()) << "channel " << channel << ": jump " << seam.jump << " against "
                                     << seam.ordinaryStep << ", bend " << seam.bend << " against "
                                     << seam.ordinaryBend;
    }
}

// The drone's rates don't fit the loop as written: 55.37 Hz makes 138.425 cycles in 2.5 s. The
// plop runs from 2.3 to 2.9 s, so its last 0.4 s belongs at the start of the loop. The late drone
// is as long as the loop but starts at 1.1 s, so its own ends meet in mid-clip.
INSTANTIATE_TEST_SUITE_P(
    Synthesizer, Loop,
    ::testing::Values(LoopCase{"DroneOfAnyPitch", R"([{"wave": "saw", "frequency": 55.37, "pan": -0.3,
            "vibrato": {"rate": 0.43, "depth": 0.3}, "tremolo": {"rate": 0.77, "depth": 0.5},
            "lowpass": {"cutoff": 300, "wobble": {"rate": 0.31, "depth": 1}}}])"},
                      LoopCase{"FilteredWind", R"([{"wave": "noise", "pan": 0.6, "lowpass": {"cutoff": 500},
            "highpass": {"cutoff": 80}, "tremolo": {"rate": 0.9, "depth": 0.8}}])"},
                      LoopCase{"PlopAcrossTheEnd", R"([{"wave": "sine", "frequency": 300, "frequencyEnd": 150,
            "start": 2.3, "duration": 0.6, "envelope": {"attack": 0.01, "decay": 0.3, "sustain": 0.5}}])"},
                      LoopCase{
                          "DroneStartingLate",
                          R"([{"wave": "triangle", "frequency": 82.1, "start": 1.1, "duration": 2.5}])"}),
    [](const auto& info) { return info.param.name; });

TEST(LoopSeam, TellsACutFromAWholeCycle) {
    const auto sine = [](double cycles, double phase) {
        std::vector<double> samples(SAMPLE_RATE);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] =
                std::sin(2 * std::numbers::pi * (cycles * static_cast<double>(i) / SAMPLE_RATE + phase));
        }
        return samples;
    };
    // In a whole number of cycles the sample after the last would equal the first, so the seam is
    // one more step of the sine.
    EXPECT_TRUE(SoundTest::MeasureSeam(sine(50, 0)).Seamless());
    // A jump across the seam, and a cut on a zero crossing whose slope turns round.
    EXPECT_GT(SoundTest::MeasureSeam(sine(50.3, 0)).jump,
              SoundTest::MeasureSeam(sine(50.3, 0)).ordinaryStep * 10);
    // After 49.5 cycles the wave is back at zero, so the jump is only an ordinary step of about
    // 0.007. But it was falling and now rises, a bend of about 0.014 where the sine's own is about
    // 0.00005. Only the bend gives this cut away.
    EXPECT_GT(SoundTest::MeasureSeam(sine(49.5, 0)).bend,
              SoundTest::MeasureSeam(sine(49.5, 0)).ordinaryBend * 10);
}

} // namespace
