/*
 * Keeps a fully transparent image on its object to catch presses, and mirrors its enabled state
 * and each press into flags on the input manager.
 */
#include "framework/input/InputFilter.h"

#include "framework/managers/InputManager.h"
#include "platform/ui/Image.h"

namespace Vog::Input {

void InputFilter::AfterEnable() {
    Platform::Object& object = GetObject();
    auto* image = object.GetComponent<Platform::Image>();
    // An image already on the object is reused, though its colour is overwritten.
    if (!image) {
        image = &object.AddComponent<Platform::Image>();
    }
    image->color = Platform::Color{0, 0, 0, 0};
    image->raycastTarget = true;
    if (Managers::InputManager* input = Managers::InputManager::InstanceIfPresent()) {
        input->InputFilterEnabled = true;
    }
}

void InputFilter::OnDisable() {
    if (Managers::InputManager* input = Managers::InputManager::InstanceIfPresent()) {
        input->InputFilterEnabled = false;
    }
}

void InputFilter::OnPointerDown(const Platform::PointerEventData&) {
    if (Managers::InputManager* input = Managers::InputManager::InstanceIfPresent()) {
        // Set here and not cleared by this class, not even on disable.
        input->InputFilterClick = true;
    }
}

} // namespace Vog::Input
