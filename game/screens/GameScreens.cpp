/*
 * Fills the registry with the game's layout component types by handing it to the HUD, menu and
 * popup families in turn.
 */
#include "game/screens/GameScreens.h"

#include "game/screens/HudComponents.h"
#include "game/screens/MenuComponents.h"
#include "game/screens/PopupComponents.h"

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry) {
    RegisterHudComponents(registry);
    RegisterMenuComponents(registry);
    RegisterPopupComponents(registry);
}

} // namespace GameScreens
