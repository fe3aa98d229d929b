/*
 * Builds the level list from the saves and keeps the subtitle, the up-panel and the resume popup
 * in step with it. Enabling clears the press latch, fills the columns and subscribes to scrolling
 * and to loaded snapshots; StopListening gives both tokens back on leaving or disabling. A loaded
 * snapshot runs the same filling and offering steps again. Each filling restarts a one-frame
 * routine, and listReady stays false until that routine ends.
 */
#include "game/screens/SingleScreenMainMenu.h"

#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/GuiManager.h"
#include "framework/gui/TextApplier.h"
#include "game/MainManager.h"
#include "game/level/LevelsManager.h"
#include "game/saves/MainSave.h"
#include "game/screens/LevelSelectionButton.h"
#include "game/screens/ResumeGamePopup.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace {

// The saved level id doubles as the flag: an empty id, or no save at all, means there is nothing
// to resume.
bool LevelInProgressSaved() {
    const MainSave* save = MainSave::Current();
    return save && !save->continueSave.LevelID().empty();
}

// Whether the last level of the chapter the menu lists has been won.
bool FirstChapterWon() {
    const LevelsManager* levels = LevelsManager::InstanceIfPresent();
    if (!levels || levels->LevelsInfo().Chapters().empty()) {
        return false;
    }
    const std::vector<LevelInfo>& listed = levels->LevelsInfo().Chapters().front().levels;
    // The empty test must come first, since back() on an empty vector is undefined. A chapter
    // without levels counts as not won.
    const auto last = listed.empty() ? std::nullopt : levels->Saves().TryGetLevelSave(listed.back().levelID);
    return last && last->isCompletedOnce;
}

void DestroyChildren(const Platform::Ref<Platform::Object>& column) {
    if (!column) {
        return;
    }
    // Counting up by index relies on the destruction being deferred: the children keep their
    // places while the loop runs.
    for (std::size_t i = 0; i < column->ChildCount(); ++i) {
        Platform::Object& child = column->Child(i);
        // Gone from the list at once; the object itself goes at the end of the frame.
        child.SetActive(false);
        Platform::Destroy(child);
    }
}

} // namespace

void SingleScreenMainMenu::AfterEnable() {
    levelChosen = false;
    FillColumns();
    // Drops tokens left from an earlier enabling; otherwise they would be overwritten below and
    // their handlers could no longer be removed.
    StopListening();
    if (scrollRect) {
        scrollToken = scrollRect->onValueChanged.Add([this](Platform::Vector2 value) { UpdateTop(value); });
        // Sets the panel from the present position, so it is right before the first scroll.
        UpdateTop(scrollRect->NormalizedPosition());
    }
    if (Vog::Managers::ProjectSaveManager* saves = MainManager::SaveManager()) {
        snapshotToken = saves->snapshotLoaded.Add([this] { ShowLoadedSave(); });
    }
    if (LevelInProgressSaved()) {
        OfferResume();
    }
}

// Opens the offer only when no popup is up, and closes a popup only when it is the resume one.
// With a level saved and another popup showing, nothing happens and the offer is not queued.
void SingleScreenMainMenu::OfferResume() {
    MainManager* root = MainManager::InstanceIfPresent();
    auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    if (!root || !gui) {
        return;
    }
    const Vog::Gui::Popup* shown = gui->GetCurrentPopup();
    const bool offered = dynamic_cast<const ResumeGamePopup*>(shown) != nullptr;
    if (LevelInProgressSaved() && !shown) {
        root->OpenPopup(Popups::ResumeGame);
    } else if (!LevelInProgressSaved() && offered) {
        gui->ClosePopup();
    }
}

void SingleScreenMainMenu::BeforeEnter() {
    ShowChapterProgress();
}

void SingleScreenMainMenu::ShowLoadedSave() {
    FillColumns();
    ShowChapterProgress();
    OfferResume();
}

void SingleScreenMainMenu::ShowChapterProgress() {
    const bool chapterWon = FirstChapterWon();
    // Looked up by its object: the level buttons' own labels share names, and the list is rebuilt.
    const Platform::Object* node = GetNode("TextApplier.Subtitle");
    if (Vog::Gui::TextApplier* subtitle = node ? node->GetComponent<Vog::Gui::TextApplier>() : nullptr) {
        subtitle->SetLocalizedText(chapterWon ? "{MenuChapterWon}" : "{MenuChooseLevel}");
    }
}

void SingleScreenMainMenu::AfterLeave() {
    StopListening();
}

void SingleScreenMainMenu::OnDisable() {
    StopListening();
}

// May be called repeatedly: the tokens are reset even when the scroll view or the save manager is
// gone, so a second call finds nothing to remove.
void SingleScreenMainMenu::StopListening() {
    if (scrollToken && scrollRect) {
        scrollRect->onValueChanged.Remove(*scrollToken);
    }
    scrollToken.reset();
    Vog::Managers::ProjectSaveManager* saves = MainManager::SaveManager();
    if (snapshotToken && saves) {
        saves->snapshotLoaded.Remove(*snapshotToken);
    }
    snapshotToken.reset();
}

void SingleScreenMainMenu::FillColumns() {
    ClearColumns();
    const LevelsManager* levels = LevelsManager::InstanceIfPresent();
    // One branch is a temporary, so the whole expression is one; binding it to a const reference
    // keeps it, and firstChapter below, alive until the function returns.
    const auto& chapters = levels ? levels->LevelsInfo().Chapters() : std::vector<Chapter>{};
    if (!chapters.empty()) {
        // Later chapters are reached through the won popup's next level, not from the list.
        const std::vector<LevelInfo>& firstChapter = chapters.front().levels;
        for (std::size_t i = 0; i < firstChapter.size(); ++i) {
            // The first level has no predecessor and gets an empty LevelInfo in its place.
            AddButton(firstChapter[i], i == 0 ? LevelInfo{} : firstChapter[i - 1], static_cast<int>(i));
        }
    }
    listReady = false;
    // When the list is filled twice in quick succession, the older routine must not go on to set
    // listReady for the newer list.
    TryStopRoutine("RebuildScrollView");
    TryStartRoutine("RebuildScrollView", RebuildScrollView());
}

void SingleScreenMainMenu::AddButton(const LevelInfo& info, const LevelInfo& previousLevel, int index) {
    // Index 0 goes left as level 1, index 1 goes right as level 2, and so on; a missing column
    // silently drops its levels.
    const Platform::Ref<Platform::Object>& column = index % 2 == 0 ? leftColumn : rightColumn;
    if (!column) {
        return;
    }
    Vog::Gui::GuiLayoutLoader loader(Vog::Gui::GuiComponentRegistry::Default());
    Platform::Object* built = loader.Load(btnTemplate, *column);
    LevelSelectionButton* button = built ? built->GetComponent<LevelSelectionButton>() : nullptr;
    if (!button) {
        DebugWarning("the level button layout " + btnTemplate + " holds no LevelSelectionButton");
        return;
    }
    built->SetActive(true);
    button->mayOpen = [self = Platform::Ref<SingleScreenMainMenu>(this)] { return self && self->TakeLevelPress(); };
    button->InitializeButton(info, previousLevel, index + 1);
}

// Asking also takes the press: a true answer sets levelChosen, and only the next AfterEnable
// clears it. Call it only when a level is about to be opened, or the remaining buttons stay dead
// for this showing.
bool SingleScreenMainMenu::TakeLevelPress() {
    // While the menu slides in or out the GUI drops a screen asked for, and a second press during the
    // first level's hand-over would start a level twice.
    const auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    if (levelChosen || !IsInteractable() || (gui && gui->ElemToOpen)) {
        return false;
    }
    levelChosen = true;
    return true;
}

Platform::Routine SingleScreenMainMenu::RebuildScrollView() {
    // Hidden for a frame, so the list is laid out again with its new buttons before it shows.
    if (scrollRect) {
        scrollRect->GetObject().SetActive(false);
    }
    co_await Platform::Wait::NextFrame();
    // Tested again because the view may have gone during the frame waited.
    if (scrollRect) {
        scrollRect->GetObject().SetActive(true);
    }
    listReady = true;
}

void SingleScreenMainMenu::ClearColumns() {
    DestroyChildren(leftColumn);
    DestroyChildren(rightColumn);
}

// The vertical position is 1 at the top and falls while scrolling down, so 0.9 shows the panel and
// 0.95 or more hides it.
void SingleScreenMainMenu::UpdateTop(Platform::Vector2 scrollValue) {
    if (upPanel) {
        upPanel->SetActive(scrollValue.y < TOP_THRESHOLD);
    }
}

void SingleScreenMainMenu::ReturnToTop() {
    if (!scrollRect) {
        return;
    }
    // The tween's lambdas hold this Ref rather than the screen, and both test it on each use. The
    // horizontal position is read afresh and written back unchanged.
    const Platform::Ref<Platform::ScrollRect> view = scrollRect;
    Platform::Tweens::To([view] { return view ? view->NormalizedPosition().y : 1.0f; },
                         [view](float y) {
                             if (view) {
                                 view->SetNormalizedPosition({view->NormalizedPosition().x, y});
                             }
                         },
                         1.0f, RETURN_TO_TOP_SECONDS)
        .SetUnscaled()
        .SetTarget(view.Get());
}

void SingleScreenMainMenu::OpenSettings() {
    if (MainManager* root = MainManager::InstanceIfPresent()) {
        root->OpenPopup(Popups::Settings);
    }
}

Vog::Gui::GuiElement::ActionTable SingleScreenMainMenu::Actions() {
    ActionTable actions = SingleScreen::Actions();
    actions["ReturnToTop"] = [this] { ReturnToTop(); };
    actions["OpenSettings"] = [this] { OpenSettings(); };
    return actions;
}

std::vector<LevelSelectionButton*> SingleScreenMainMenu::LevelButtons() const {
    std::vector<LevelSelectionButton*> buttons;
    for (const auto* column : {&leftColumn, &rightColumn}) {
        // A missing column ends the loop at once. Buttons cleared this frame may still be
        // children, but they are inactive, so the ActiveSelf test leaves them out.
        for (std::size_t i = 0; *column && i < (*column)->ChildCount(); ++i) {
            const Platform::Object& child = (*column)->Child(i);
            if (auto* button = child.ActiveSelf() ? child.GetComponent<LevelSelectionButton>() : nullptr) {
                buttons.push_back(button);
            }
        }
    }
    // Gathering by column gives 1, 3, 5, 2, 4 for five levels; sorting by number restores level
    // order.
    std::sort(buttons.begin(), buttons.end(),
              [](const LevelSelectionButton* a, const LevelSelectionButton* b) { return a->Number() < b->Number(); });
    return buttons;
}
