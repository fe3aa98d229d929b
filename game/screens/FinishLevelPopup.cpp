#include "game/screens/FinishLevelPopup.h"

#include "framework/managers/AnalyticsManager.h"
#include "game/MainManager.h"
#include "game/turn/GameplayManager.h"

void FinishLevelPopup::OnClickLeave() {
    if (const GameplayManager* gameplay = GameplayManager::Instance()) {
        Vog::Managers::AnalyticsManager::Send(GAME_OVER_EVENT, gameplay->GameOverParams());
    }
    if (MainManager* root = MainManager::Instance()) {
        root->OpenPopup(Popups::GameWon);
    }
}

Vog::Gui::GuiElement::ActionTable FinishLevelPopup::Actions() {
    ActionTable actions = Popup::Actions();
    actions["Leave"] = [this] { OnClickLeave(); };
    actions["Continue"] = [this] { OnClickContinue(); };
    return actions;
}
