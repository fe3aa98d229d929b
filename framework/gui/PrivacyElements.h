#pragma once
// The privacy step at first start: the screen behind the privacy-policy popup, the popup itself (the
// policy text, accept and decline, links to the full texts) and the licence-agreement dialog. Legal
// texts are content ("Text/Eula", "Text/PRIVACY_POLICY", per language under "Text/<locale>/").

#include "framework/gui/GuiElement.h"

#include <string>

namespace Vog::Gui {

// A legal text for the current language, each line followed by a line break, after a leading one.
std::string LegalText(const std::string& name);

class PrivacyPolicyScreen : public SingleScreen {};

class PrivacyPolicyPopup : public Popup {
public:
    bool isInternalPP = true;
    std::string termsOfServiceURL;
    std::string privacyPolicyURL;

    void BeforeEnter() override;
    void AcceptPrivacyPolicy();
    void DeclinePrivacyPolicy();
    ActionTable Actions() override;
    // The policy cannot be closed with Back: it must be answered.
    bool IsBackable() const override { return false; }

private:
    void UpdateView();
};

class EulaDialog : public Dialog {
public:
    void BeforeEnter() override;
};

} // namespace Vog::Gui
