/*
 * Turns a stored volume into one fit to play.
 */
#include "framework/saves/SettingsFields.h"

#include <algorithm>
#include <cmath>

namespace Vog::Saves {

float ReadableVolume(float stored) {
    // clamp lets a NaN through, so it is tested first.
    return std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
}

} // namespace Vog::Saves
