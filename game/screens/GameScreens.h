#pragma once
// GameScreens: the game's screens and popups as layout component types. Each family of screens
// registers its own types; this is the one entry the start-up calls before any layout loads.

namespace Vog::Gui {
class GuiComponentRegistry;
}

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry);

} // namespace GameScreens
