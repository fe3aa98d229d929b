#pragma once
// StringGuiEventListener: passes the GUI-bus payload on unchanged. With alwaysListen it follows its
// event from StartListening() until it is destroyed, instead of while it is enabled.

#include "framework/managers/GuiEventListenerBase.h"
#include "platform/core/Event.h"

#include <string>

namespace Vog::Managers {

using StringGuiEvent = Platform::Event<const std::string&>;

class StringGuiEventListener : public GuiEventListenerBase {
public:
    StringGuiEvent guiEvent;

    void EventWrapper(const std::string& value) override { guiEvent.Raise(value); }
    void StartListening() { Listen(); }

protected:
    bool FollowsEnabledState() const override { return !alwaysListen; }
};

} // namespace Vog::Managers
