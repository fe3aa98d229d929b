#pragma once
// The game's screens and popups as layout component types: every family of screens registers its own
// through one function, and this entry calls them all before any layout loads.

namespace Vog::Gui {
class GuiComponentRegistry;
}

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry);

} // namespace GameScreens
