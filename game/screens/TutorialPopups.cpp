/*
 * Turns the tutorial's button actions into page changes: each handler names its target page
 * outright, and MainManager opens it.
 */
#include "game/screens/TutorialPopups.h"

#include "game/MainManager.h"

namespace {

void OpenPage(Popups page) {
    // Without a MainManager the click does nothing.
    if (MainManager* root = MainManager::Instance()) {
        root->OpenPopup(page);
    }
}

} // namespace

void TutorialPopups::OnClickContinueToTwo() {
    OpenPage(Popups::Tutorial_Two);
}

void TutorialPopups::OnClickContinueToThree() {
    OpenPage(Popups::Tutorial_Three);
}

void TutorialPopups::OnClickReturnToOne() {
    OpenPage(Popups::Tutorial_One);
}

void TutorialPopups::OnClickReturnToTwo() {
    OpenPage(Popups::Tutorial_Two);
}

Vog::Gui::GuiElement::ActionTable TutorialPopups::Actions() {
    // Starting from the base table keeps the actions every popup has; a key repeated below would
    // replace the inherited one.
    ActionTable actions = Popup::Actions();
    actions["ContinueToTwo"] = [this] { OnClickContinueToTwo(); };
    actions["ContinueToThree"] = [this] { OnClickContinueToThree(); };
    actions["ReturnToOne"] = [this] { OnClickReturnToOne(); };
    actions["ReturnToTwo"] = [this] { OnClickReturnToTwo(); };
    actions["Finish"] = [this] { OnClickFinish(); };
    return actions;
}
