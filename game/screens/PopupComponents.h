#pragma once
// The layout component types of the gameplay popups and their small display pieces.

namespace Vog::Gui {
class GuiComponentRegistry;
}

void RegisterPopupComponents(Vog::Gui::GuiComponentRegistry& registry);
