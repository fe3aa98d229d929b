#pragma once
// SimpleFloatAnimator: one float eased towards the value last asked for, with an event once it has
// filled up to exactly 1. StatusSlider draws that float as a bar: the share of its full width that
// its fill shows, growing from the left (or from the right when flipped).

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenRunner.h"

#include <string_view>

namespace Platform {
class RectTransform;
}

namespace Vog::Gui {

class SimpleFloatAnimator : public Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "SimpleFloatAnimator";

    float duration = 1;
    Platform::Ease easeType = Platform::Ease::easeLinear;
    bool useUnscaledTime = false;
    Platform::Event<> onFullFilled;
    // What is shown now; it follows the tween towards Value().
    float currentValue = 0;

    float Value() const { return value; }
    // Eases from the value shown now to `target`, dropping a tween under way.
    void SetValue(float target);
    void SetUseUnscaledTime(bool unscaled) { useUnscaledTime = unscaled; }
    // Shows currentValue; the plain animator has nothing to draw.
    virtual void UpdateObject() {}
    // Jumps to `target` at once.
    virtual void ForceValue(float target);
    void TryInvokeOnFullFilled();

    // After the frame's tweens, so what is drawn is this frame's value.
    void LateUpdate() override;

protected:
    float value = 0;

private:
    void StopTween();

    Platform::TweenHandle tween;
};

class StatusSlider : public SimpleFloatAnimator {
public:
    static constexpr std::string_view GUI_NAME = "StatusSlider";

    Platform::Ref<Platform::RectTransform> rectNode;
    // The bar; the slider's own rect stretches across its parent, a child one is anchored at the left.
    Platform::Ref<Platform::RectTransform> fillObject;
    bool flipedAxis = false;
    float startValue = 1;
    // The bar's full width in canvas units; 0 takes the width of the rectangle the bar lies in.
    float maxWidth = 0;

    // Anchors the bar and shows startValue; again whenever the bar is set anew.
    void Prepare();
    void UpdateObject() override;
    void ForceValue(float target) override;
    void Awake() override { Prepare(); }
};

} // namespace Vog::Gui
