/*
 * Chooses the popup's text by comparing the stars collected with the level's treasures, and on
 * Leave sends the game-over event before opening the won popup.
 */
#include "game/screens/FinishLevelPopup.h"

#include "framework/gui/TextApplier.h"
#include "framework/managers/AnalyticsManager.h"
#include "game/MainManager.h"
#include "game/turn/GameplayManager.h"

void FinishLevelPopup::BeforeEnter() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    auto* body = GetElemByName<Vog::Gui::TextApplier>("Body");
    if (!gameplay || !body) {
        return;
    }
    // A level with no treasures counts as fully opened, since 0 is not below 0.
    const bool everyChestOpen = gameplay->NumberOfStars() >= gameplay->CurrentLevelInfo().treasuresCount;
    body->SetLocalizedText(everyChestOpen ? BODY_EVERY_CHEST_OPEN : BODY_CHESTS_LEFT);
}

void FinishLevelPopup::OnClickLeave() {
    if (const GameplayManager* gameplay = GameplayManager::Instance()) {
        Vog::Managers::AnalyticsManager::Send(GAME_OVER_EVENT, gameplay->GameOverParams());
    }
    if (MainManager* root = MainManager::Instance()) {
        // The level stays loaded here, because GameWonPopup still reads its stars and unloads it
        // on the way out.
        root->OpenPopup(Popups::GameWon);
    }
}

Vog::Gui::GuiElement::ActionTable FinishLevelPopup::Actions() {
    ActionTable actions = Popup::Actions();
    actions["Leave"] = [this] { OnClickLeave(); };
    actions["Continue"] = [this] { OnClickContinue(); };
    return actions;
}
