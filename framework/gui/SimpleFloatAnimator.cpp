/*
 * Eases a float with a tween and lets a subclass draw it. SetValue starts the tween, which writes
 * currentValue; LateUpdate redraws while that differs from the target, and the completion callback
 * draws the last step and raises the event. StatusSlider turns the float into the offsets of its
 * fill, which needs Prepare to have set the anchors and the full width.
 */
#include "framework/gui/SimpleFloatAnimator.h"

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Vog::Gui {

// ---- the animator -----------------------------------------------------------------------------

void SimpleFloatAnimator::StopTween() {
    if (tween) {
        Platform::Tweens::Kill(tween);
        tween = {};
    }
}

void SimpleFloatAnimator::SetValue(float target) {
    value = target;
    StopTween();
    tween = Platform::Tweens::To([this] { return currentValue; },
                                 [this](float shown) { currentValue = shown; }, target, duration)
                .SetEase(easeType)
                .SetUnscaled(useUnscaledTime)
                // Ends quietly with the component.
                .SetTarget(static_cast<const Platform::Tracked*>(this))
                .OnComplete([this] {
                    // Cleared before the event, so a listener that calls SetValue keeps the handle
                    // of its new tween. The redraw is needed because LateUpdate skips a value that
                    // has arrived.
                    tween = {};
                    UpdateObject();
                    TryInvokeOnFullFilled();
                });
}

void SimpleFloatAnimator::ForceValue(float target) {
    StopTween();
    value = target;
    currentValue = target;
    UpdateObject();
    TryInvokeOnFullFilled();
}

void SimpleFloatAnimator::TryInvokeOnFullFilled() {
    // Tests the target and not the eased value, so exact comparison works; a target of 1.5 raises
    // nothing, though the bar clamps it to full.
    if (value == 1.0f) {
        onFullFilled.Raise();
    }
}

void SimpleFloatAnimator::LateUpdate() {
    if (currentValue != value) {
        UpdateObject();
    }
}

// ---- the bar ----------------------------------------------------------------------------------

void StatusSlider::Prepare() {
    if (!rectNode) {
        rectNode = &Platform::RectTransform::Of(GetObject());
    }
    if (!fillObject) {
        return;
    }
    Platform::RectTransform& fill = *fillObject;
    if (maxWidth == 0) {
        maxWidth = fill.ParentSize().x;
    }
    const bool ownRect = &fill == rectNode.Get();
    fill.anchorMin.x = 0;
    fill.anchorMax.x = ownRect ? 1.0f : 0.0f;
    currentValue = startValue;
    value = startValue;
    UpdateObject();
}

void StatusSlider::UpdateObject() {
    if (!fillObject) {
        return;
    }
    Platform::RectTransform& fill = *fillObject;
    const float shown = std::clamp(currentValue, 0.0f, 1.0f);
    const float left = flipedAxis ? (1 - shown) * maxWidth : 0.0f;
    const float right = flipedAxis ? maxWidth : shown * maxWidth;
    // Offsets count from the anchors: the left one stands at 0, the right one at 0 or at the full width.
    fill.SetOffsetMin({left, fill.OffsetMin().y});
    // With a full width of 200 and a share of 0.25 the right edge belongs at 50: offset 50 from an
    // anchor at 0, or 50 - 200 = -150 from an anchor at 1.
    fill.SetOffsetMax({right - fill.anchorMax.x * maxWidth, fill.OffsetMax().y});
}

void StatusSlider::ForceValue(float target) {
    // A width of 0 means the bar was not prepared yet. Prepare resets the value to startValue, so
    // it has to run before the target is set.
    if (maxWidth == 0) {
        Prepare();
    }
    SimpleFloatAnimator::ForceValue(target);
}

} // namespace Vog::Gui
