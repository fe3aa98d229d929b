/*
 * Seeds one generator from the clock on first use and feeds both kinds of draw from it.
 */
#include "game/screens/LooksRandom.h"

#include "platform/core/Time.h"

#include <cstdint>

namespace LooksRandom {

std::mt19937& Generator() {
    static std::mt19937 looks(static_cast<std::uint32_t>(Platform::Time::UnixNow()));
    return looks;
}

std::size_t PickIndex(std::size_t count) {
    // With a count of 0, count - 1 would wrap round to the largest size_t.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(Generator());
}

float Range(float min, float max) {
    return max <= min ? min : std::uniform_real_distribution<float>(min, max)(Generator());
}

} // namespace LooksRandom
