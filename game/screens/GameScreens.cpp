#include "game/screens/GameScreens.h"

#include "game/screens/MenuComponents.h"
#include "game/screens/PopupComponents.h"

namespace GameScreens {

void RegisterComponents(Vog::Gui::GuiComponentRegistry& registry) {
    RegisterMenuComponents(registry);
    RegisterPopupComponents(registry);
}

} // namespace GameScreens
