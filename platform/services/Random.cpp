#include "platform/services/Random.h"

#include <algorithm>
#include <random>

namespace Platform {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Uniform over [0, bound) for 0 < bound <= 2^32, by rejection: draws below 2^32 mod bound would make
// the low results more likely than the high ones.
std::uint64_t Below(std::uint64_t bound) {
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t rejected = range % bound;
    std::uint64_t draw = 0;
    do {
        draw = Engine()();
    } while (draw < rejected);
    return draw % bound;
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    // The draw divided by its largest value reaches both 0 and 1, so both ends can come up. Working in
    // double keeps max - min finite even across the whole float range; the clamp absorbs rounding.
    const double unit = static_cast<double>(Engine()()) / std::mt19937::max();
    const double value = min + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), min, max);
}

std::size_t Random::PickIndex(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Lists longer than 2^32 do not occur in a game; the cap keeps the draw a single 32-bit one.
    const std::uint64_t bound = std::min<std::uint64_t>(count, std::uint64_t{1} << 32);
    return static_cast<std::size_t>(Below(bound));
}

} // namespace Platform
