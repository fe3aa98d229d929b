#pragma once
// The layout component types of the gameplay screen.

namespace Vog::Gui {
class GuiComponentRegistry;
}

namespace GameScreens {
void RegisterHudComponents(Vog::Gui::GuiComponentRegistry& registry);
}
