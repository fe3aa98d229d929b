/*
 * Derives the canvas scale from the ratio of the screen to the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/ui/DisplayInfo.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(DisplayInfo::ScreenSize(), referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    // Logarithms make opposite ratios cancel: 2 by width and 0.5 by height at match 0.5 give 1,
    // where a plain average gives 1.25.
    const float byWidth = std::log(screen.x / reference.x);
    const float byHeight = std::log(screen.y / reference.y);
    return std::exp(Lerp(byWidth, byHeight, std::clamp(match, 0.0f, 1.0f)));
}

} // namespace Platform
