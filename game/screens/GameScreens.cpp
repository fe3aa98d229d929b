#include "game/screens/GameScreens.h"

#include "game/screens/HudComponents.h"

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry) {
    RegisterHudComponents(registry);
}

} // namespace GameScreens
