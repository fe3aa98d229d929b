#pragma once
// Button: a plain pressable control. It tints its graphic for its state (normal, pressed while a
// finger holds it, disabled), and raises onClick when a finger lifts over it after going down on it.
// A button under a group that is not interactable stays disabled.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Platform {

enum class ButtonState { Normal, Pressed, Disabled };

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic; // none: the graphic on the button's own object

    // Its own flag, and every group above it.
    bool IsInteractable() const;
    ButtonState State() const;

    // Groups above may change at any time; the tint follows once a frame.
    void LateUpdate() override { ShowState(); }
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

private:
    void ShowState();

    bool held = false; // a finger went down on it and has not lifted
    bool over = false; // a finger is over it
};

} // namespace Platform
