#pragma once
// CanvasScaler: sizes a root canvas for the screen it is shown on. The interface is authored for a
// reference resolution; the scale follows the screen's width, its height, or a blend of both in
// logarithmic space, so a wider and a taller phone meet halfway.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution{540, 960};
    float matchWidthOrHeight = 0; // 0: follow the width, 1: follow the height

    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // exp(lerp(log(screen.x / reference.x), log(screen.y / reference.y), match)); 1 for sizes of nothing.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
};

} // namespace Platform
