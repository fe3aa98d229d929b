/*
 * Turns pointer notifications into two flags, held and over, from which the state and then the
 * tint are worked out. Sliding off clears only over, so a finger that comes back without lifting
 * shows the button pressed again.
 */
#include "platform/ui/Button.h"

#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(GetObject());
}

ButtonState Button::State() const {
    if (!IsInteractable()) {
        return ButtonState::Disabled;
    }
    return held && over ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::ShowState() {
    Graphic* target = targetGraphic ? targetGraphic.Get() : GetObject().GetComponent<Graphic>();
    if (!target) {
        return;
    }
    const ButtonState state = State();
    target->SetTint(state == ButtonState::Disabled  ? disabledColor
                    : state == ButtonState::Pressed ? pressedColor
                                                    : normalColor);
}

void Button::OnDisable() {
    // A disabled component gets no further pointer notifications, so the lift that would clear
    // these may never be heard.
    held = false;
    over = false;
    ShowState();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press that lands while the button is disabled never counts as held, even if it is enabled
    // under the finger.
    held = IsInteractable();
    over = true;
    ShowState();
}

void Button::OnPointerUp(const PointerEventData&) {
    held = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

void Button::OnPointerEnter(const PointerEventData&) {
    over = true;
    ShowState();
}

void Button::OnPointerExit(const PointerEventData&) {
    over = false;
    ShowState();
}

} // namespace Platform
