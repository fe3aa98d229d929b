#pragma once
// Sound recipes: what content/sound/<name>.json asks the sound generator to make. A recipe is layers
// of oscillators with their envelopes, slides, modulation and filters, mixed with a delay each, plus
// an echo over the whole clip. A looping recipe makes a clip whose end joins its start.

#include "platform/services/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SoundGen {

constexpr int SAMPLE_RATE = 44100;

enum class Wave { sine, square, saw, triangle, noise };
GLOOMHALL_ENUM_NAMES(Wave, sine, square, saw, triangle, noise)

struct Envelope {
    double attack = 0.005; // seconds from silence to full level
    double decay = 0;      // seconds from full level down to the sustain level
    double sustain = 1;    // level 0..1
    double release = 0.02; // seconds back to silence at the end of the layer
};

// A slow periodic change: `rate` in cycles per second, `depth` in the unit of what it moves.
struct Modulation {
    double rate = 0;
    double depth = 0;
};

struct Filter {
    double cutoff = 0;               // Hz at the start of the layer
    std::optional<double> cutoffEnd; // Hz at its end, swept exponentially
    Modulation wobble;               // depth in octaves
};

struct Layer {
    Wave wave = Wave::sine;
    std::vector<double> starts{0};      // seconds from the start of the clip; the layer plays at each
    double duration = 0;                // seconds
    double frequency = 0;               // Hz; unused by noise
    std::optional<double> frequencyEnd; // Hz at the end of the layer, slid exponentially
    Modulation vibrato;                 // depth in semitones
    Modulation tremolo;                 // depth 0..1 of the level
    std::optional<Envelope> envelope;   // none for a layer that spans a whole loop
    std::optional<Filter> lowpass;
    std::optional<Filter> highpass;
    double drive = 1; // soft saturation; 1 leaves the wave clean
    double gain = 1;
    double pan = 0;    // -1 left .. 1 right, stereo clips only
    double duty = 0.5; // share of the cycle a square wave is high
    std::uint64_t seed = 0;
};

struct Echo {
    double delay = 0.1; // seconds
    double feedback = 0.3;
    double mix = 0.3;
};

struct Recipe {
    std::string name;
    int channels = 1;
    double duration = 0; // seconds
    bool loop = false;
    double peak = 0.8; // the loudest sample after normalising, 0..1
    std::optional<Echo> echo;
    std::vector<Layer> layers;

    std::int64_t Frames() const;
    // A layer that covers the whole of a looping clip; it must repeat exactly with the loop.
    bool SpansTheLoop(const Layer& layer) const;
};

} // namespace SoundGen
