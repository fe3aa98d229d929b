/*
 * Turns a pointer position or an assigned number into a value within the limits and moves the fill
 * and handle anchors to show it. Pointer events pass through Follow, which computes a share of the
 * rectangle; program calls enter at Set. Both paths end in Set, which redraws before it raises the
 * change event.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float Slider::Clamped(float raw) const {
    // The limits are sorted first, because std::clamp is undefined when low exceeds high; a slider
    // from 10 to 0 still works.
    const float clamped = std::clamp(raw, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(clamped) : clamped;
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (Value() - minValue) / (maxValue - minValue);
}

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(GetObject());
}

void Slider::Set(float newValue, bool notify) {
    const float before = Value();
    value = Clamped(newValue);
    ShowValue();
    if (notify && value != before) {
        onValueChanged.Raise(value);
    }
}

void Slider::Follow(const PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    const PixelRect rect = RectTransform::Of(GetObject()).Rect();
    const float share = direction == Direction::LeftToRight
                            ? (data.position.x - rect.x) / rect.width
                            : (rect.y + rect.height - data.position.y) / rect.height;
    // A rectangle of zero size divides by zero, and the infinite or NaN share then counts as 0.
    SetNormalizedValue(std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f);
}

void Slider::ShowValue() {
    const Axis axis = SlideAxis();
    const float share = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Along(fill->anchorMin, axis) = 0;
        Along(fill->anchorMax, axis) = share;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Along(handle->anchorMin, axis) = share;
        Along(handle->anchorMax, axis) = share;
    }
}

} // namespace Platform
