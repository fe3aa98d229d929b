/*
 * Plays the fail sound on entry and ties the two buttons to leaving the level as unfinished or
 * restarting it.
 */
#include "game/screens/GameLostPopup.h"

#include "framework/managers/SoundManager.h"
#include "game/screens/LevelFlow.h"
#include "game/turn/GameplayManager.h"

void GameLostPopup::BeforeEnter() {
    Vog::Managers::SoundManager::Play(Vog::Sounds::AudioClipName::FailSound);
}

void GameLostPopup::OnClickLeave() {
    LevelFlow::LeaveToMainMenu(false);
}

void GameLostPopup::OnClickRestart() {
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->RestartCurrentLevel();
    }
    // Runs even without a gameplay manager, so the press closes the popup either way.
    Close();
}

Vog::Gui::GuiElement::ActionTable GameLostPopup::Actions() {
    ActionTable actions = Popup::Actions();
    actions["Leave"] = [this] { OnClickLeave(); };
    actions["Restart"] = [this] { OnClickRestart(); };
    return actions;
}
