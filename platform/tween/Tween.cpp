#include "platform/tween/Tween.h"

namespace Platform {

Tween& Tween::SetEase(Ease ease) {
    // Only Tweens::To makes a Tween, always over a ValueTween.
    return Change([ease](TweenNode& tween) { static_cast<ValueTween&>(tween).ease = ease; });
}

} // namespace Platform
