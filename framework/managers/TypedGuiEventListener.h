#pragma once
// TypedGuiEventListener<Value, PARSE>: raises its event with the GUI-bus payload parsed into a Value.

#include "framework/managers/GuiEventListenerBase.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>

namespace Vog::Managers {

template <class Value, Value (*PARSE)(std::string_view)>
class TypedGuiEventListener : public GuiEventListenerBase {
public:
    Platform::Event<Value> guiEvent;

    void EventWrapper(const std::string& value) override { guiEvent.Raise(PARSE(value)); }
};

} // namespace Vog::Managers
