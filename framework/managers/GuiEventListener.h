#pragma once
// GuiEventListener: raises its argument-less event whenever its GUI-bus name is triggered, whatever
// the payload.

#include "framework/managers/GuiEventListenerBase.h"
#include "platform/core/Event.h"

namespace Vog::Managers {

class GuiEventListener : public GuiEventListenerBase {
public:
    Platform::Event<> guiEvent;

    void EventWrapper(const std::string& /*value*/) override { guiEvent.Raise(); }
};

} // namespace Vog::Managers
