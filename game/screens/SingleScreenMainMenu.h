#pragma once
// SingleScreenMainMenu: the first screen and the level selection at once. Each time it opens it lists
// the first chapter's levels from the saves in two columns (odd levels left, even right) inside a
// vertical scroll view, shows the up-panel while the list is scrolled down from its top, and offers the
// level in progress through the resume popup. One level button press per showing opens a level. A
// snapshot loaded while it shows lists the snapshot's results and offers (or withdraws) its level.

#include "framework/gui/GuiElement.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class ScrollRect;
}

class LevelSelectionButton;
struct LevelInfo;

class SingleScreenMainMenu : public Vog::Gui::SingleScreen {
public:
    // The scroll view counts as at its top down to this vertical position.
    static constexpr float TOP_THRESHOLD = 0.95f;
    static constexpr float RETURN_TO_TOP_SECONDS = 0.25f;

    Platform::Ref<Platform::Object> leftColumn;
    Platform::Ref<Platform::Object> rightColumn;
    // The layout of content/gui one level button is built from.
    std::string btnTemplate;
    Platform::Ref<Platform::ScrollRect> scrollRect;
    Platform::Ref<Platform::Object> upPanel;

    void AfterEnable() override;
    void BeforeEnter() override;
    void AfterLeave() override;
    void OnDisable() override;
    void FillColumns();
    void ClearColumns();
    void UpdateTop(Platform::Vector2 scrollValue);
    void ReturnToTop();
    void OpenSettings();

    ActionTable Actions() override;
    // The buttons in level order.
    std::vector<LevelSelectionButton*> LevelButtons() const;
    // True once the list stands: the rebuild of the scroll view is over.
    bool ListReady() const { return listReady; }

private:
    void AddButton(const LevelInfo& info, const LevelInfo& previousLevel, int index);
    void StopListening();
    // The resume popup is up exactly while a level in progress is saved.
    void OfferResume();
    void ShowLoadedSave();
    // Once the first chapter's last level is won, the subtitle points the way into the next chapter.
    void ShowChapterProgress();
    // A press opens a level only while the menu takes presses and no level has been opened from
    // this showing.
    bool TakeLevelPress();
    Platform::Routine RebuildScrollView();

    std::optional<Platform::EventToken> scrollToken;
    std::optional<Platform::EventToken> snapshotToken;
    bool levelChosen = false;
    bool listReady = false;
};
