#pragma once
// DragGUIController: turns a finished drag on an interface element into one swipe, left, right, up
// or down. The thresholds are fractions of the screen; a horizontal swipe wins over a vertical one.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Vog::Input {

class DragGUIController : public Managers::ComponentWrapper,
                          public Platform::IDragHandler,
                          public Platform::IEndDragHandler {
public:
    float dragXThreshold = 0.2f;
    float dragYThreshold = 0.1f;
    Platform::Event<> onDragLeft;
    Platform::Event<> onDragRight;
    Platform::Event<> onDragUp;
    Platform::Event<> onDragDown;

    // A drag in progress says nothing; only its end counts.
    void OnDrag(const Platform::PointerEventData&) override {}
    void OnEndDrag(const Platform::PointerEventData& data) override;
    // The swipe of a drag from `press` to `end` on a screen of `screen` pixels.
    void Swipe(Platform::Vector2 press, Platform::Vector2 end, Platform::Vector2 screen);
};

} // namespace Vog::Input
