#pragma once
// FloatGuiEventListener: the GUI-bus payload as a float; text that does not parse gives 0.

#include "framework/managers/GuiPayload.h"
#include "framework/managers/TypedGuiEventListener.h"
#include "platform/core/Event.h"

namespace Vog::Managers {

using FloatGuiEvent = Platform::Event<float>;

class FloatGuiEventListener : public TypedGuiEventListener<float, GuiPayload::ToFloat> {};

} // namespace Vog::Managers
