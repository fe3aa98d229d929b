#pragma once
// BoolGuiEventListener: the GUI-bus payload as a bool; text that does not parse gives false.

#include "framework/managers/GuiPayload.h"
#include "framework/managers/TypedGuiEventListener.h"
#include "platform/core/Event.h"

namespace Vog::Managers {

using BoolGuiEvent = Platform::Event<bool>;

class BoolGuiEventListener : public TypedGuiEventListener<bool, GuiPayload::ToBool> {};

} // namespace Vog::Managers
