#pragma once
// InputFilter: an invisible interface graphic that, while shown, lets the input manager's touch
// controllers hear only touches that began with a press on it.

#include "framework/managers/ComponentWrapper.h"
#include "platform/ui/PointerEvents.h"

namespace Vog::Input {

class InputFilter : public Managers::ComponentWrapper, public Platform::IPointerDownHandler {
public:
    void AfterEnable() override;
    void OnDisable() override;
    void OnPointerDown(const Platform::PointerEventData& data) override;
};

} // namespace Vog::Input
