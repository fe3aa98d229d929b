#pragma once
// VogButtonLock: makes its button follow the game's interface lock. The game fires one event when a
// sequence starts that a press must not cut into (an attack, a walk) and another when it ends; between
// them the button shows and keeps its locked state, and a press does nothing.

#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/EventManager.h"

#include <optional>
#include <string>

namespace Vog::Gui {

class VogButton;

class VogButtonLock : public Managers::ComponentWrapper {
public:
    std::string lockEvent = "guiLockAllButtons";
    std::string unlockEvent = "guiUnlockAllButtons";

    void AfterEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetLocked(bool locked);

    std::optional<Managers::EventManager::GuiBus::Token> lockToken;
    std::optional<Managers::EventManager::GuiBus::Token> unlockToken;
    bool unlockAfterInput = false;
};

} // namespace Vog::Gui
