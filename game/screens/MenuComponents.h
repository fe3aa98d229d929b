#pragma once
// The main menu's layout component types: the menu screen, its level buttons and the content panel.

namespace Vog::Gui {
class GuiComponentRegistry;
}

void RegisterMenuComponents(Vog::Gui::GuiComponentRegistry& registry);
