#include "game/screens/ResumeGamePopup.h"

#include "framework/managers/SoundManager.h"
#include "game/level/LevelsManager.h"
#include "game/turn/GameplayManager.h"

void ResumeGamePopup::BeforeEnter() {
    Vog::Managers::SoundManager::Play(Vog::Sounds::AudioClipName::guiPopupOpened);
}

void ResumeGamePopup::OnClickLeave() {
    // Written away too: otherwise quitting at once would offer the same level again at the next start.
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->ClearContinueSave(true);
    }
    Close();
}

void ResumeGamePopup::OnClickResume() {
    if (LevelsManager* levels = LevelsManager::Instance()) {
        levels->ResumeLevel();
    }
}

Vog::Gui::GuiElement::ActionTable ResumeGamePopup::Actions() {
    ActionTable actions = Popup::Actions();
    actions["Leave"] = [this] { OnClickLeave(); };
    actions["Resume"] = [this] { OnClickResume(); };
    return actions;
}
