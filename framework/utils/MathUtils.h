#pragma once
// MathUtils: number helpers shared by the framework.

#include <cmath>

namespace Vog::Utils {

struct MathUtils {
    // Silent volumes and switched-off music are tested with this.
    static constexpr float ALMOST_EQUAL_EPSILON = 1e-6f;
    static bool IsAlmostEqual(float x, float y) { return std::fabs(x - y) < ALMOST_EQUAL_EPSILON; }
};

} // namespace Vog::Utils
