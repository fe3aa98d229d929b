#pragma once
// IntGuiEventListener: the GUI-bus payload as a int; text that does not parse gives 0.

#include "framework/managers/GuiPayload.h"
#include "framework/managers/TypedGuiEventListener.h"
#include "platform/core/Event.h"

namespace Vog::Managers {

using IntGuiEvent = Platform::Event<int>;

class IntGuiEventListener : public TypedGuiEventListener<int, GuiPayload::ToInt> {};

} // namespace Vog::Managers
