#pragma once
// The game's screens: every family registers the layout component types it adds, before any layout
// of content/gui loads.

namespace Vog::Gui {
class GuiComponentRegistry;
}

namespace GameScreens {
void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry);
}
