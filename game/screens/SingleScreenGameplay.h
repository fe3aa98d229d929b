#pragma once
// SingleScreenGameplay: the heads-up display of a level in play (the screen "Gameplay"). Hearts for the
// player's health, stars for the level's treasures, the danger sense with its eye and typed flavour
// text, the key and tool slots with the tool's description, the monsters left, and the map, tool,
// pause and description buttons. It drives nothing: while shown it listens to the game-wide events
// and redraws itself from the turn logic's state.

#include "framework/gui/GuiElement.h"
#include "game/turn/GameplayState.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/EnumNames.h"
#include "platform/ui/ScreenRect.h"

#include <functional>
#include <string>
#include <vector>

class BaseItem;
class HeartElement;
class PlayerInfoBox;
class StarElement;
class SwapImage;
class TextApplierJitter;

namespace Platform {
class Image;
class Label;
} // namespace Platform

class SingleScreenGameplay : public Vog::Gui::SingleScreen {
public:
    enum class EyeState { Closed = 0, Opened = 1, MonsterOpened = 2 };

    // Game time from the player's death to the lost popup.
    static constexpr float GAME_LOST_DELAY = 2;
    static constexpr const char* SCORE_KEY = "Score_Level0";
    // Told in the sense box once the lantern is spent: its light shows on the map only.
    static constexpr const char* LANTERN_LIT_HINT = "{HintLanternLit}";

    std::vector<Platform::Ref<StarElement>> stars;
    std::vector<Platform::Ref<HeartElement>> hearts;
    Platform::Ref<PlayerInfoBox> infoBox;
    Platform::Ref<Platform::Object> panelBottom;
    Platform::Ref<TextApplierJitter> jitterScript;
    // The tool's description box, not the sense box.
    Platform::Ref<Platform::Object> infobox;
    Platform::Ref<Platform::Object> infoboxButton;
    Platform::Ref<Vog::Gui::TextApplier> description;
    Platform::Ref<Vog::Gui::TextApplier> enemiesCounter;
    Platform::Ref<Platform::Image> itemImage;
    Platform::Ref<Platform::Image> keyImage;
    Platform::Ref<Vog::Gui::TextApplier> keyAmount;
    Platform::Ref<Vog::Gui::TextApplier> mapLabel;
    Platform::Ref<Platform::Object> closedEye;
    Platform::Ref<Platform::Object> openEye;
    Platform::Ref<Platform::Object> monsterEye;
    Platform::Ref<Platform::Object> textBox;
    Platform::Ref<Platform::Object> textBoxMapView;
    Platform::Ref<Platform::Object> mapViewBtn;
    Platform::Ref<Platform::Object> mapViewCloseBtn;
    Platform::Ref<SwapImage> mapButtonFaces;
    // The level's name, popping up over the room as a level begins.
    Platform::Ref<Platform::Label> levelTitle;
    // The content's definition, which lives as long as the game data.
    const BaseItem* selectedItem = nullptr;
    bool isMapViewOpened = false;
    bool isPaused = false;

    // Finds every piece by its name in the layout; run once the layout is built.
    void FindPieces();

    void BeforeEnter() override;
    void BeforeLeave() override;
    void AfterLeave() override;
    ActionTable Actions() override;
    // An open map is framed again between the bars as they stand at the new size.
    void OnScreenResized(Platform::Vector2 size) override;

    // Event handlers.
    void OnTreasureCollected();
    void OnPlayerHealthChange();
    void OnEndLevelElementClicked();
    void OnInventoryChange(const BaseItem* item, int stack);
    void OnGameplayStateChanged(GameplayState state);
    void OnNumberOfEnemiesChanged();
    void RestorePlayerInventory();
    // A level begun, resumed or restarted: its name pops up afresh.
    void AnnounceLevel();

    // Button actions.
    void ToggleMapView();
    void OpenPause();
    void OnClickItem();
    void OnClickInfo();
    void ButtonGoToMainMenuClicked(bool checkAndSaveScore);

    // The current room's sense; an override text is shown instead, as a monster's.
    void DisplayPlayerInfo(const std::string& overrideSafeText = {});
    // The current room's sense with this hint told in place of the flavour text.
    void DisplayPlayerInfoWithHint(const std::string& hintKey);
    void SetEye(EyeState state);
    void SetMapView(bool isActive);
    // Screen pixels: the rooms' space, inside the safe area between the top bar and the bottom panel;
    // empty while the layout lacks them.
    Platform::ScreenRect SpaceBetweenBars() const;

    EyeState Eye() const { return eye; }
    // What the dump shows: the full sense text being typed.
    std::string SenseText() const;
    // Hearts and stars as "filled"/"stroked"/"hidden".
    std::vector<std::string> HeartLooks() const;
    std::vector<std::string> StarLooks() const;
    // The key slot: 0 when hidden, else the count it shows (1 without the amount).
    int KeysShown() const;
    // The level's name while it is up; empty once it has shrunk away.
    std::string LevelTitleShown() const;
    // The tool in the slot, its id; empty when the slot is hidden.
    std::string ItemShown() const;

private:
    // A room's hint, when it has one, is told in place of the flavour text.
    void ShowSense(int status, int number, const std::string& overrideText, const std::string& hintKey);
    void ShowCurrentSense(const std::string& overrideText, const std::string& hintKey);
    void HideDescription();
    void ShowKeySlot(const BaseItem& key, int stack);
    void ShowToolSlot(const BaseItem& item, int stack);
    // A translated text picked from the list; an empty list gives none, and an error is logged.
    static std::string Flavour(const std::vector<std::string>& keys, const char* list);
    Platform::Routine OpenGameLostLater();
    bool GameIsOver() const;

    EyeState eye = EyeState::Closed;
    // One remover per subscription made on entering.
    std::vector<std::function<void()>> unsubscribe;
};
GLOOMHALL_ENUM_NAMES(SingleScreenGameplay::EyeState, Closed, Opened, MonsterOpened)
