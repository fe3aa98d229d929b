#pragma once
// Draws for looks alone (which flavour text, when a figure blinks). They never touch the shared
// generator: the screens redraw while a level is dealt and figures blink every frame, so drawing from
// it would change every seeded deal and every later draw of the turn logic.

#include <cstddef>
#include <random>

namespace LooksRandom {

std::mt19937& Generator();

// Uniform over [0, count); 0 when count is 0.
std::size_t PickIndex(std::size_t count);
// Uniform over [min, max], both ends included.
float Range(float min, float max);

} // namespace LooksRandom
