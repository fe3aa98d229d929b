/*
 * Maps the pause popup's button actions to calls on the gameplay manager, the level flow and the
 * root, on top of the actions of the base popup.
 */
#include "game/screens/PauseMenuPopup.h"

#include "game/MainManager.h"
#include "game/screens/LevelFlow.h"
#include "game/turn/GameplayManager.h"

void PauseMenuPopup::Restart() {
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->RestartCurrentLevel();
    }
    Close();
}

void PauseMenuPopup::Return() {
    LevelFlow::LeaveToMainMenu(false);
}

void PauseMenuPopup::OpenSettings() {
    if (MainManager* root = MainManager::Instance()) {
        root->OpenPopup(Popups::Settings);
    }
}

Vog::Gui::GuiElement::ActionTable PauseMenuPopup::Actions() {
    // Starting from the base table keeps its actions; a name used in both would take the meaning
    // given here.
    ActionTable actions = Popup::Actions();
    actions["Resume"] = [this] { Resume(); };
    actions["Restart"] = [this] { Restart(); };
    actions["Leave"] = [this] { Return(); };
    actions["Settings"] = [this] { OpenSettings(); };
    return actions;
}
