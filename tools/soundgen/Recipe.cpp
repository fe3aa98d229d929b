/*
 * Converts a recipe's seconds to whole frames; lengths are compared after rounding, so sub-frame
 * differences vanish.
 */
#include "tools/soundgen/Recipe.h"

#include <cmath>

namespace SoundGen {

std::int64_t Recipe::Frames() const {
    return std::llround(duration * SAMPLE_RATE);
}

bool Recipe::SpansTheLoop(const Layer& layer) const {
    return loop && std::llround(layer.duration * SAMPLE_RATE) >= Frames();
}

} // namespace SoundGen
