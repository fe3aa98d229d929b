#include "game/screens/GameScreens.h"

#include "game/screens/MenuComponents.h"

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry) {
    RegisterMenuComponents(registry);
}

} // namespace GameScreens
