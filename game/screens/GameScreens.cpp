#include "game/screens/GameScreens.h"

#include "game/screens/PopupComponents.h"

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry) {
    RegisterPopupComponents(registry);
}

} // namespace GameScreens
