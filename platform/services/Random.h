#pragma once
// The game's one random generator. Draws are mapped from std::mt19937's output by our own code, not by
// std::uniform_*_distribution (which differs between standard libraries), so one seed deals the same
// level on every platform. Game code never seeds it: the command line's --seed and the tests do. Until
// then it starts from std::random_device. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Random {
public:
    static void Seed(std::uint32_t seed);

    // Uniform over [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform over [min, max], both ends included; min when max <= min.
    static float Range(float min, float max);
    // Uniform over [0, count); 0 when count is 0.
    static std::size_t PickIndex(std::size_t count);

    // Uniform; an empty list throws std::out_of_range.
    template <class T> static const T& Pick(const std::vector<T>& items) {
        return items.at(PickIndex(items.size()));
    }
};

} // namespace Platform
