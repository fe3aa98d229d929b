#pragma once
// Slider: a value between a minimum and a maximum, set by a finger pressing or dragging along the
// slider's rectangle. Its fill and handle rectangles are anchored to show the value.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;   // stretched from the start to the value
    Ref<RectTransform> handleRect; // anchored at the value
    Event<float> onValueChanged;

    void Awake() override { RectTransform::Of(GetObject()); }
    // The range may be edited at any time; the value read is always within it.
    void LateUpdate() override { ShowValue(); }

    float Value() const { return Clamped(value); }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& data) override { Follow(data); }
    void OnDrag(const PointerEventData& data) override { Follow(data); }

private:
    Axis SlideAxis() const { return direction == Direction::LeftToRight ? Axis::Horizontal : Axis::Vertical; }
    float Clamped(float raw) const;
    void Set(float newValue, bool notify);
    void Follow(const PointerEventData& data);
    void ShowValue();

    float value = 0;
};

} // namespace Platform
