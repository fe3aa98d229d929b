/*
 * Shows the legal texts and passes the player's answer to the GUI manager. LegalText reads a text
 * from the content, and the popup and the licence dialog put it into their text elements just
 * before they enter. The popup's buttons reach its methods through the table that Actions returns.
 */
#include "framework/gui/PrivacyElements.h"

#include "framework/gui/GuiManager.h"
#include "framework/gui/GuiReports.h"
#include "framework/gui/TextApplier.h"
#include "framework/managers/I18n.h"
#include "platform/services/Links.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <sstream>

namespace Vog::Gui {
namespace {

Managers::GuiManager* Gui() {
    return Managers::GuiManager::InstanceIfPresent();
}

} // namespace

// A file holding "a" and "b" on two lines gives "\na\nb\n", whether or not its last line ends with
// a break. A text that cannot be loaded gives just "\n".
std::string LegalText(const std::string& name) {
    // The language's own text where there is one; the emergency language's otherwise.
    const std::string localised = "Text/" + Managers::I18n::Instance().GetLocale() + "/" + name;
    const bool hasOwn = std::filesystem::exists(Platform::Resources::ContentRoot() / (localised + ".txt"));
    const auto text = Platform::Resources::LoadText(hasOwn ? localised : "Text/" + name);
    std::string shown = "\n";
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        shown += line + "\n";
    }
    return shown;
}

void PrivacyPolicyPopup::BeforeEnter() {
    SendGuiEvent("ev_privacy_policy_open", GetObject().Name());
    if (isInternalPP) {
        UpdateView();
    }
}

void PrivacyPolicyPopup::UpdateView() {
    const Managers::GuiManager* gui = Gui();
    // The "Bottom" node shows only while an answer is awaited; without a GUI manager it is hidden.
    if (Platform::Object* bottom = GetNode("Bottom")) {
        bottom->SetActive(gui && gui->IsPrivacyPolicyWaiting());
    }
    UpdateLocalizedTexts();
    if (TextApplier* content = GetElemByName<TextApplier>("PrivacyPolicyContent")) {
        content->SetText(LegalText("PRIVACY_POLICY"));
    }
}

void PrivacyPolicyPopup::AcceptPrivacyPolicy() {
    SendGuiEvent("ev_privacy_policy_accept", GetObject().Name());
    if (Managers::GuiManager* gui = Gui()) {
        gui->AcceptPrivacyPolicy();
    }
    // Runs even when there is no GUI manager to record the answer.
    Next();
}

// Unlike accepting, this does not call Next; it only has the manager open its policy dialog.
void PrivacyPolicyPopup::DeclinePrivacyPolicy() {
    SendGuiEvent("ev_privacy_policy_decline", GetObject().Name());
    if (Managers::GuiManager* gui = Gui()) {
        gui->OpenPrivacyPolicyDialog();
    }
}

GuiElement::ActionTable PrivacyPolicyPopup::Actions() {
    // Starting from the base table keeps the inherited actions; an entry with the same key
    // replaces the inherited one.
    ActionTable actions = Popup::Actions();
    actions["Accept"] = [this] { AcceptPrivacyPolicy(); };
    actions["Decline"] = [this] { DeclinePrivacyPolicy(); };
    actions["OpenTerms"] = [this] {
        if (Managers::GuiManager* gui = Gui()) {
            // Our own short terms ship with the game; the web page is the long form.
            if (Dialog* eula = gui->GetDialog("Eula")) {
                gui->OpenDialog(*eula, true);
            }
        }
    };
    // The address is read when the action runs, so a later change to the member takes effect.
    actions["OpenPolicyPage"] = [this] { Platform::Links::Open(privacyPolicyURL); };
    actions["OpenTermsPage"] = [this] { Platform::Links::Open(termsOfServiceURL); };
    return actions;
}

void EulaDialog::BeforeEnter() {
    if (TextApplier* content = GetElemByName<TextApplier>("EulaContent")) {
        content->SetText(LegalText("Eula"));
    }
}

} // namespace Vog::Gui
