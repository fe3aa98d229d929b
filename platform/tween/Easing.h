#pragma once
// Easing: the table of easing curves that tweens and the framework's animations share, by the names
// content uses.

#include "platform/services/EnumNames.h"

namespace Platform {

enum class Ease {
    none = 0,
    easeLinear = 1,
    easeSmooth = 2,
    easeSpring = 3,
    easeInSine = 10,
    easeOutSine,
    easeInOutSine,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
};
GLOOMHALL_ENUM_NAMES(Ease, none, easeLinear, easeSmooth, easeSpring, easeInSine, easeOutSine, easeInOutSine,
                     easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
                     easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
                     easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc, easeInOutCirc,
                     easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic, easeInOutElastic,
                     easeInBounce, easeOutBounce, easeInOutBounce)

class Easing {
public:
    // The curve at t, with t held to 0..1. Every curve starts at exactly 0 and ends at exactly 1;
    // `none` (and any value without a curve) is 1 throughout, so an unset ease jumps to the end.
    static float Evaluate(Ease ease, float t);
};

} // namespace Platform
