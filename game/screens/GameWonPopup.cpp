/*
 * Prepares the won popup from the current level and carries out its two ways on. BeforeEnter reads
 * the level and its stars while it is still loaded, looks up the next level and stores it in
 * levelToOpen, which OnClickNext uses later. Either way on then unloads the won level as finished.
 */
#include "game/screens/GameWonPopup.h"

#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/SoundManager.h"
#include "game/level/LevelsManager.h"
#include "game/screens/LevelFlow.h"
#include "game/screens/HudPieces.h"
#include "game/turn/GameplayManager.h"

std::vector<StarElement*> GameWonPopup::Stars() const {
    return GetAllElems<StarElement>();
}

void GameWonPopup::BeforeEnter() {
    const GameplayManager* gameplay = GameplayManager::Instance();
    const LevelInfo current = gameplay ? gameplay->CurrentLevelInfo() : LevelInfo();
    LevelFlow::ShowStars(Stars(), current.treasuresCount, gameplay ? gameplay->NumberOfStars() : 0);
    Vog::Managers::SoundManager::Play(Vog::Sounds::AudioClipName::WinSound);
    const LevelsManager* levels = LevelsManager::Instance();
    const auto next = levels ? levels->TryGetNextLevel(current.levelID) : std::nullopt;
    // Overwritten on each entry, so after the last level it is empty, the Next button is switched
    // off and OnClickNext returns early.
    levelToOpen = next.value_or(LevelInfo());
    ActivateElement<Vog::Gui::VogButton>("Next", next.has_value());
    // The menu lists only the first chapter, so the player must hear that Next is the way deeper.
    const bool nextOpensAChapter =
        next && levels->LevelsInfo().ChapterOf(next->levelID) != levels->LevelsInfo().ChapterOf(current.levelID);
    // With no level to follow, the flag is false and the plain texts show.
    ShowText("Title", nextOpensAChapter ? "{PopupWonChapterTitle}" : "{PopupWonTitle}");
    ShowText("Body", nextOpensAChapter ? "{PopupWonChapterBody}" : "{PopupWonBody}");
}

void GameWonPopup::ShowText(std::string_view name, const std::string& key) {
    if (Vog::Gui::TextApplier* text = GetElemByName<Vog::Gui::TextApplier>(name)) {
        text->SetLocalizedText(key);
    }
}

void GameWonPopup::OnClickLeave() {
    LevelFlow::LeaveToMainMenu(true);
}

void GameWonPopup::OnClickNext() {
    if (levelToOpen.levelID.empty()) {
        return;
    }
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        // The won level is unloaded before the next one opens, so its result is recorded first.
        gameplay->UnloadCurrentLevel(true);
    }
    if (LevelsManager* levels = LevelsManager::Instance()) {
        levels->OpenLevel(levelToOpen.levelID);
    }
}

Vog::Gui::GuiElement::ActionTable GameWonPopup::Actions() {
    ActionTable actions = Popup::Actions();
    actions["Leave"] = [this] { OnClickLeave(); };
    actions["Next"] = [this] { OnClickNext(); };
    return actions;
}
