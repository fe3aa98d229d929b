#include "framework/managers/GuiManager.h"

#include <utility>

namespace Vog::Managers {

void GuiManager::OpenScreen(std::string_view screenName, const Action& executeAfter) {
    openedScreens.emplace_back(screenName);
    if (executeAfter) {
        executeAfter();
    }
}

void GuiManager::OpenPopup(std::string_view popupName) {
    openedPopups.emplace_back(popupName);
}

void GuiManager::OpenPrivacyPolicy(Action onAccepted) {
    openedScreens.emplace_back(PRIVACY_POLICY_SCREEN);
    onPrivacyPolicyAccepted = std::move(onAccepted);
}

void GuiManager::AcceptPrivacyPolicy() {
    // Taken out first: the follow-up may open screens of its own, and it must run only once.
    const Action accepted = std::exchange(onPrivacyPolicyAccepted, {});
    if (accepted) {
        accepted();
    }
}

} // namespace Vog::Managers
