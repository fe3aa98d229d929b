#pragma once
// Synthesizer: renders a recipe into samples. Everything is computed from the recipe alone, noise
// included (seeded by sample index), so the same recipe always gives the same sound.

#include "tools/soundgen/Recipe.h"

#include <cstdint>
#include <vector>

namespace SoundGen {

struct Sound {
    int channels = 1;
    int sampleRate = SAMPLE_RATE;
    std::vector<float> samples{}; // interleaved, -1..1

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
    float Peak() const;
};

class Synthesizer {
public:
    // The recipe as sound, normalised to its peak. A looping recipe's last frame leads into its first:
    // layers that cross the end carry on from the start, layers spanning the loop repeat exactly with
    // it, and the filters and the echo start in the state the loop ends in.
    static Sound Render(const Recipe& recipe);
};

} // namespace SoundGen
