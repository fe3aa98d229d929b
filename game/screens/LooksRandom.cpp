#include "game/screens/LooksRandom.h"

#include "platform/core/Time.h"

#include <cstdint>

namespace LooksRandom {

std::mt19937& Generator() {
    static std::mt19937 looks(static_cast<std::uint32_t>(Platform::Time::UnixNow()));
    return looks;
}

int Range(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max)(Generator());
}

float Range(float min, float max) {
    return max <= min ? min : std::uniform_real_distribution<float>(min, max)(Generator());
}

} // namespace LooksRandom
