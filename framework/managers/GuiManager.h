#pragma once
// GuiManager: opens screens, popups and the privacy-policy screen by name. For now it records, in
// order, the names it was asked for; there are no GUI elements yet. A screen's follow-up runs at once,
// as if the screen had opened; the privacy screen keeps its follow-up until the policy is accepted.

#include "framework/managers/Manager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class GuiManager : public Manager<GuiManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::GuiManager";
    static constexpr std::string_view PRIVACY_POLICY_SCREEN = "PrivacyPolicy";

    using Action = std::function<void()>;

    void OpenScreen(std::string_view screenName, const Action& executeAfter = {});
    void OpenPopup(std::string_view popupName);
    // Shows the policy; `onAccepted` runs when the player accepts it.
    void OpenPrivacyPolicy(Action onAccepted);
    // What the accept button does: runs the follow-up once. Nothing happens when none is waiting.
    void AcceptPrivacyPolicy();

    const std::vector<std::string>& OpenedScreens() const { return openedScreens; }
    const std::vector<std::string>& OpenedPopups() const { return openedPopups; }
    bool IsPrivacyPolicyWaiting() const { return static_cast<bool>(onPrivacyPolicyAccepted); }

private:
    std::vector<std::string> openedScreens;
    std::vector<std::string> openedPopups;
    Action onPrivacyPolicyAccepted;
};

} // namespace Vog::Managers
