/*
 * Draws the gameplay screen from the state of the managers and passes button presses on.
 * FindPieces caches the layout's pieces and has to run before the handlers can draw anything.
 * BeforeEnter subscribes to the events hub and BeforeLeave undoes it; in between, health events
 * redraw the hearts, treasure the stars, inventory changes the key and tool slots, and turn states
 * the sense box. The sense runs from DisplayPlayerInfo through ShowCurrentSense, which asks the
 * level about the current room, to ShowSense, which chooses eye and text.
 */
#include "game/screens/SingleScreenGameplay.h"

#include "framework/gui/SafeArea.h"
#include "framework/gui/TextApplier.h"
#include "framework/managers/I18n.h"
#include "framework/managers/LocalizationManager.h"
#include "game/screens/LooksRandom.h"
#include "game/GameData.h"
#include "game/MainManager.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemIds.h"
#include "game/screens/LevelFlow.h"
#include "game/items/ItemLantern.h"
#include "game/items/ItemTeleport.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/Level.h"
#include "game/level/LevelsManager.h"
#include "game/screens/HudPieces.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>
#include <typeinfo>

namespace {

constexpr const char* GAME_LOST_ROUTINE = "gameLost";

// An empty reference is skipped, so callers need not check whether the layout has the node.
void SetActive(const Platform::Ref<Platform::Object>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Switches the whole object that carries the piece, not just the component.
template <class T> void SetActive(const Platform::Ref<T>& piece, bool active) {
    if (piece) {
        piece->GetObject().SetActive(active);
    }
}

// Asks for the object's own switch, so a slot still counts as shown while a parent of it is
// hidden.
template <class T> bool Shown(const Platform::Ref<T>& piece) {
    return piece && piece->GetObject().ActiveSelf();
}

// The inventory is reached through the player, so without a player, as after a level is left, the
// result is null.
PlayerInventoryComponent* Inventory() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    return gameplay && gameplay->player ? gameplay->player->Inventory() : nullptr;
}

// Keeps the order of the pieces, on which the hearts rely: index i stands for the same slot in
// both lists.
template <class T> std::vector<Platform::Ref<T>> RefsTo(const std::vector<T*>& pieces) {
    return {pieces.begin(), pieces.end()};
}

// A slot that is switched off counts as hidden whichever look it had last.
std::string LookOf(const TwoLookSlot& slot) {
    if (!slot.GetObject().ActiveSelf()) {
        return "hidden";
    }
    return slot.ShowsFilled() ? "filled" : "stroked";
}

// Gives one entry for each slot, an empty reference included, so positions in the result match
// positions in the list.
template <class T> std::vector<std::string> LooksOf(const std::vector<Platform::Ref<T>>& slots) {
    std::vector<std::string> looks;
    for (const auto& slot : slots) {
        looks.push_back(slot ? LookOf(*slot) : "missing");
    }
    return looks;
}

} // namespace

// The order GetAllElems gives decides which heart empties first. A piece the layout lacks stays
// null, and the methods that draw it check for that.
void SingleScreenGameplay::FindPieces() {
    stars = RefsTo(GetAllElems<StarElement>());
    hearts = RefsTo(GetAllElems<HeartElement>());
    for (StarElement* star : GetAllElems<StarElement>()) {
        star->FindLooks();
    }
    for (HeartElement* heart : GetAllElems<HeartElement>()) {
        heart->FindLooks();
    }
    const auto boxes = GetAllElems<PlayerInfoBox>();
    // Only the first box is used if the layout holds several.
    infoBox = boxes.empty() ? nullptr : boxes.front();
    if (infoBox) {
        infoBox->FindTexts();
    }
    const auto jitters = GetAllElems<TextApplierJitter>();
    jitterScript = jitters.empty() ? nullptr : jitters.front();
    if (jitterScript) {
        jitterScript->CollectTexts();
    }
    panelBottom = GetNode("PanelBottom");
    // Mind the spelling: infobox is the node with the item's description, while infoBox, set
    // above, is the box with the sense text.
    infobox = GetNode("ItemDescription");
    infoboxButton = GetNode("VogButton.Info");
    description = GetElemByName<Vog::Gui::TextApplier>("Description");
    enemiesCounter = GetElemByName<Vog::Gui::TextApplier>("EnemiesCounter");
    // The tool's picture sits on the button itself, so switching itemImage off takes the whole
    // button away.
    Platform::Object* itemButton = GetNode("VogButton.Item");
    itemImage = itemButton ? itemButton->GetComponent<Platform::Image>() : nullptr;
    keyImage = GetElemByName<Platform::Image>("Key");
    keyAmount = GetElemByName<Vog::Gui::TextApplier>("KeyAmount");
    closedEye = GetNode("Image.EyeClosed");
    openEye = GetNode("Image.EyeOpen");
    monsterEye = GetNode("Image.EyeMonster");
    textBox = GetNode("SenseBox");
    textBoxMapView = GetNode("MapViewBox");
    mapViewBtn = GetNode("Image.MapFace");
    mapViewCloseBtn = GetNode("Image.DoorFace");
    Platform::Object* mapButton = GetNode("VogButton.Map");
    // With a SwapImage on the button, SetMapView changes the face through it; without one it
    // switches the two face nodes found above.
    mapButtonFaces = mapButton ? mapButton->GetComponent<SwapImage>() : nullptr;
    mapLabel = GetElemByName<Vog::Gui::TextApplier>("MapLabel");
    Platform::Object* title = GetNode("Label.LevelTitle");
    levelTitle = title ? title->GetComponent<Platform::Label>() : nullptr;
}

// ---- entering and leaving ---------------------------------------------------------------------

void SingleScreenGameplay::BeforeEnter() {
    GameEventsManager* events = GameEventsManager::InstanceIfPresent();
    // Without the hub the rest of entering is skipped too, including the clearing of the slots
    // below.
    if (!events) {
        Platform::Log::Error("Null events");
        return;
    }
    // Adds a handler and notes how to remove it again. The event is held by reference, so the
    // noted call may run only while the events hub is alive.
    const auto listen = [this](auto& event, auto handler) {
        const Platform::EventToken token = event.Add(handler);
        unsubscribe.push_back([&event, token] { event.Remove(token); });
    };
    listen(events->OnTreasureCollected, [this] { OnTreasureCollected(); });
    listen(events->OnPlayerHealthChanged, [this] { OnPlayerHealthChange(); });
    listen(events->OnEndLevelElementClicked, [this] { OnEndLevelElementClicked(); });
    listen(events->OnItemAddedToInventory, [this](BaseItem& item, int stack) { OnInventoryChange(&item, stack); });
    listen(events->OnItemRemovedFromInventory, [this](BaseItem& item, int stack) { OnInventoryChange(&item, stack); });
    listen(events->OnGameplayStateChanged, [this](GameplayState state) { OnGameplayStateChanged(state); });
    listen(events->OnNumberOfEnemiesChanged, [this] { OnNumberOfEnemiesChanged(); });
    // A forced reset redraws the slots from the inventory as it stands, not from a single change,
    // and shows the level title again.
    listen(events->OnForcedGameplayUIReset, [this] {
        RestorePlayerInventory();
        AnnounceLevel();
    });
    // The slots start out empty; inventory events or a forced reset fill them.
    SetActive(keyImage, false);
    SetActive(keyAmount, false);
    SetActive(itemImage, false);
    if (isMapViewOpened) {
        SetMapView(false);
    }
}

void SingleScreenGameplay::BeforeLeave() {
    // The events hub goes before the screen when the game shuts down; its events go with it.
    if (GameEventsManager::InstanceIfPresent()) {
        for (const auto& remove : unsubscribe) {
            remove();
        }
    }
    // Cleared even when the hub is gone, since the notes would then refer to destroyed events. The
    // next BeforeEnter makes new ones.
    unsubscribe.clear();
}

void SingleScreenGameplay::AfterLeave() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // Leaving a level destroys its player first: there is no health left to draw.
    if (gameplay && gameplay->player) {
        OnPlayerHealthChange();
    }
    OnTreasureCollected();
}

Vog::Gui::GuiElement::ActionTable SingleScreenGameplay::Actions() {
    ActionTable actions = SingleScreen::Actions();
    actions["ToggleMapView"] = [this] { ToggleMapView(); };
    actions["OpenPause"] = [this] { OpenPause(); };
    actions["OnClickItem"] = [this] { OnClickItem(); };
    actions["OnClickInfo"] = [this] { OnClickInfo(); };
    // Both menu actions share one handler and differ only in whether the stars are compared with
    // the stored score.
    actions["GoToMainMenu"] = [this] { ButtonGoToMainMenuClicked(false); };
    actions["GoToMainMenuSavingScore"] = [this] { ButtonGoToMainMenuClicked(true); };
    return actions;
}

// ---- hearts, stars, counter -------------------------------------------------------------------

void SingleScreenGameplay::OnPlayerHealthChange() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    const HealthComponent* health =
        gameplay && gameplay->player ? gameplay->player->healthComponent.Get() : nullptr;
    // All hearts are filled first and the lost ones emptied afterwards, so the result does not
    // depend on what was shown before. Without a player they stay filled.
    for (const auto& heart : hearts) {
        if (heart) {
            heart->DisplayFilled();
        }
    }
    if (!health) {
        return;
    }
    const int slots = static_cast<int>(hearts.size());
    // Empties from the last heart down to the current health. With a maximum of 3, a health of 1
    // and 3 slots, i runs through 2 and 1, and only slot 0 stays filled. Taking the smaller of
    // maximum and slot count keeps i from running past the end of the list.
    for (int i = std::min(health->MaxHealth(), slots) - 1; i >= health->Health(); --i) {
        if (hearts[static_cast<std::size_t>(i)]) {
            hearts[static_cast<std::size_t>(i)]->DisplayStroked();
        }
    }
}

void SingleScreenGameplay::OnTreasureCollected() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // Without a gameplay manager both counts are 0 and the stars are still redrawn.
    const int treasures = gameplay ? gameplay->CurrentLevelInfo().treasuresCount : 0;
    const int collected = gameplay ? gameplay->NumberOfStars() : 0;
    std::vector<StarElement*> slots;
    // Empty references are left out, so ShowStars receives no null pointer.
    for (const Platform::Ref<StarElement>& star : stars) {
        if (star) {
            slots.push_back(star.Get());
        }
    }
    LevelFlow::ShowStars(slots, treasures, collected);
}

void SingleScreenGameplay::OnNumberOfEnemiesChanged() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    if (enemiesCounter && gameplay) {
        enemiesCounter->SetText(std::to_string(gameplay->NumberOfEnemies()));
    }
    // Borrows the player-turn branch to close the description and redraw the sense. The state
    // passed is fixed and need not be the current one.
    OnGameplayStateChanged(GameplayState::PlayerTurn);
}

// ---- turn and end of level --------------------------------------------------------------------

void SingleScreenGameplay::OnGameplayStateChanged(GameplayState state) {
    switch (state) {
    case GameplayState::PlayerTurn:
        HideDescription();
        DisplayPlayerInfo();
        break;
    case GameplayState::ComputerTurn:
    case GameplayState::MapView:
        HideDescription();
        break;
    case GameplayState::GameOver:
        HideDescription();
        // The popup waits in a routine, so this handler returns at once and the other listeners
        // are not held up.
        TryStartRoutine(GAME_LOST_ROUTINE, OpenGameLostLater());
        break;
    // These states leave the sense text and an open description as they are.
    case GameplayState::PlayerMove:
    case GameplayState::Invalid:
        break;
    }
}

Platform::Routine SingleScreenGameplay::OpenGameLostLater() {
    co_await Platform::Wait::Seconds(GAME_LOST_DELAY);
    // A level brought back meanwhile (a snapshot loaded) is played on, not lost.
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // Without a gameplay manager there is no state to compare, and the popup opens.
    if (gameplay && gameplay->CurrentState() != GameplayState::GameOver) {
        co_return;
    }
    if (MainManager* root = MainManager::InstanceIfPresent()) {
        root->OpenPopup(Popups::GameLost);
    }
    // Runs even when there was no root to open the popup; the early return above skips it.
    GameplayManager::UnlockAllButtons();
}

void SingleScreenGameplay::OnEndLevelElementClicked() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    MainManager* root = MainManager::InstanceIfPresent();
    // The finish is offered only on the player's turn and only if the player is not about to die;
    // a click at any other moment does nothing.
    if (gameplay && root && !gameplay->PlayerWillDie() && gameplay->CurrentState() == GameplayState::PlayerTurn) {
        root->OpenPopup(Popups::FinishLevel);
    }
}

bool SingleScreenGameplay::GameIsOver() const {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // A missing gameplay manager counts as over, so neither the pause popup nor the item
    // description opens without one.
    return !gameplay || gameplay->CurrentState() == GameplayState::GameOver;
}

// ---- the danger sense -------------------------------------------------------------------------

void SingleScreenGameplay::DisplayPlayerInfo(const std::string& overrideSafeText) {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // The current room supplies the hint. With no room the key is empty, which makes ShowSense use
    // a flavour text.
    const Room* room = gameplay ? gameplay->CurrentRoom.Get() : nullptr;
    ShowCurrentSense(overrideSafeText, room ? room->hintKey : std::string());
}

// The given hint takes the place of the room's own for this one drawing; the next
// DisplayPlayerInfo goes back to the room's.
void SingleScreenGameplay::DisplayPlayerInfoWithHint(const std::string& hintKey) {
    ShowCurrentSense({}, hintKey);
}

void SingleScreenGameplay::ShowCurrentSense(const std::string& overrideText, const std::string& hintKey) {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // A box that is out of sight gets no text and nothing is kept for later, so the sense has to
    // be asked for again once the box is back.
    if (!infoBox || !infoBox->GetObject().ActiveInHierarchy() || !gameplay || !gameplay->CurrentLevel) {
        return;
    }
    // One call gives both the number for the sense line and the status that selects the eye and
    // the flavour list.
    const auto [number, status] = gameplay->CurrentLevel->GetRoomInfo(gameplay->CurrentRoom.Get());
    ShowSense(static_cast<int>(status), number, overrideText, hintKey);
}

std::string SingleScreenGameplay::Flavour(const std::vector<std::string>& keys, const char* list) {
    // PickIndex answers 0 for an empty list, which would index past its end, so that case is
    // logged and returns an empty text first. The list argument is used for the log alone.
    if (keys.empty()) {
        Platform::Log::Error(fmt::format("SingleScreenGameplay: the flavour list {0} is empty - no sense text", list));
        return {};
    }
    const std::string& key = keys[LooksRandom::PickIndex(keys.size())];
    return Vog::Managers::I18n::Instance().Translate(key);
}

// Chooses the text in a fixed order: an override wins, then a hint, then a flavour text. An
// override also drops the sense line, while a hint keeps it. For a danger room with number 2 and
// neither of them, the eye is open, the text jitters and the line comes from
// GetMonsterSenseText(2). infoBox must be set, which ShowCurrentSense has checked.
void SingleScreenGameplay::ShowSense(int status, int number, const std::string& overrideText,
                                     const std::string& hintKey) {
    const GameData* data = GameplayManager::gameData();
    // Beyond the four statuses the box keeps what it shows.
    if (status > static_cast<int>(RoomStatus::matron) || !data) {
        return;
    }
    const std::string sense = GameData::GetMonsterSenseText(number);
    const auto show = [this, &overrideText, &hintKey](EyeState eyeState, const std::string& flavour, bool monster,
                                                      const std::string& line) {
        SetEye(eyeState);
        if (jitterScript) {
            eyeState == EyeState::Closed ? jitterScript->StopJitter() : jitterScript->StartJitter();
        }
        if (!overrideText.empty()) {
            // With the closed eye the override is shown as given; with the other eyes it is
            // treated as a key to translate.
            const bool translate = eyeState != EyeState::Closed;
            infoBox->SetText(translate ? Vog::Managers::I18n::Instance().Translate(overrideText) : overrideText, true, {});
            return;
        }
        // The eye and the sense line stay: the hint explains them.
        infoBox->SetText(hintKey.empty() ? flavour : Vog::Managers::I18n::Instance().Translate(hintKey), monster, line);
    };
    // The flavour is drawn before show runs, so a random draw is made, and an empty list logged,
    // even when an override or a hint then replaces the text.
    switch (static_cast<RoomStatus>(status)) {
    case RoomStatus::safe:
        show(EyeState::Closed, Flavour(data->flavourTextsSafe, "flavourTextsSafe"), false, {});
        break;
    case RoomStatus::danger:
        show(EyeState::Opened, Flavour(data->flavourTextsDanger, "flavourTextsDanger"), false, sense);
        break;
    case RoomStatus::monster:
        show(EyeState::MonsterOpened, Flavour(data->flavourTextMonster, "flavourTextMonster"), true, sense);
        break;
    // Differs from the monster case only in its flavour list; eye and jitter are the same.
    case RoomStatus::matron:
        show(EyeState::MonsterOpened, Flavour(data->flavourTextMatron, "flavourTextMatron"), true, sense);
        break;
    }
}

void SingleScreenGameplay::SetEye(EyeState state) {
    // A value outside these three would switch every eye off, so it is refused and the last eye
    // stays.
    if (state != EyeState::Closed && state != EyeState::Opened && state != EyeState::MonsterOpened) {
        return;
    }
    eye = state;
    SetActive(closedEye, state == EyeState::Closed);
    SetActive(openEye, state == EyeState::Opened);
    SetActive(monsterEye, state == EyeState::MonsterOpened);
}

std::string SingleScreenGameplay::SenseText() const {
    return infoBox ? infoBox->TextToShow() : std::string();
}

// ---- inventory slots --------------------------------------------------------------------------

void SingleScreenGameplay::HideDescription() {
    SetActive(infobox, false);
}

void SingleScreenGameplay::OnInventoryChange(const BaseItem* item, int stack) {
    // An open description may belong to the item that has just changed, so it is closed before
    // anything else, even when there is no item to draw.
    HideDescription();
    if (!item) {
        return;
    }
    // Keys have a slot of their own with a count; whatever else arrives goes to the one tool slot.
    if (item->Id() == ItemIds::KEY) {
        Platform::Log::Info(fmt::format("Changing key {0}", stack));
        ShowKeySlot(*item, stack);
        return;
    }
    Platform::Log::Info(fmt::format("Changing single item {0}", stack));
    ShowToolSlot(*item, stack);
}

void SingleScreenGameplay::ShowKeySlot(const BaseItem& key, int stack) {
    // The picture appears from the first key and the number from the second: a stack of 1 shows
    // the picture alone, a stack of 3 the picture and a 3. KeysShown reads the slot back by the
    // same rule, so the two must change together.
    SetActive(keyImage, stack != 0);
    if (stack != 0 && keyImage && !key.Icon().empty()) {
        keyImage->sprite = key.Icon();
    }
    SetActive(keyAmount, stack > 1);
    if (stack > 1 && keyAmount) {
        keyAmount->SetText(std::to_string(stack));
    }
}

void SingleScreenGameplay::ShowToolSlot(const BaseItem& item, int stack) {
    // A stack of 0 hides the tool and its info button but leaves selectedItem set, which is why
    // ItemShown also checks the picture.
    SetActive(itemImage, stack != 0);
    SetActive(infoboxButton, stack != 0);
    if (stack == 0) {
        return;
    }
    // An item without an icon leaves the previous sprite in place.
    if (itemImage && !item.Icon().empty()) {
        itemImage->sprite = item.Icon();
    }
    selectedItem = &item;
    if (description) {
        description->SetText(Vog::Managers::I18n::Instance().Translate(item.Description()));
    }
}

void SingleScreenGameplay::AnnounceLevel() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    const LevelsManager* levels = LevelsManager::InstanceIfPresent();
    if (!levelTitle || !gameplay || !levels) {
        return;
    }
    const LevelInfo& level = gameplay->CurrentLevelInfo();
    using Vog::Managers::LocalizationManager;
    const int number = levels->LevelsInfo().PlaceInChapter(level.levelID);
    // The level's place within its chapter is passed as the argument of the level name's text.
    const std::vector<LocalizationManager::Arg> place{static_cast<long long>(number)};
    // Set before the object is switched on again, so the pop starts with the new name already in
    // place.
    levelTitle->text = LocalizationManager::Text(level.levelNameKey, place);
    // Its object switched on anew starts the pop from the beginning.
    levelTitle->GetObject().SetActive(false);
    levelTitle->GetObject().SetActive(true);
}

void SingleScreenGameplay::RestorePlayerInventory() {
    Platform::Log::Info("Restoring Inventory");
    // Cleared first, so that nothing of an earlier inventory remains when the present one has no
    // key or no tool.
    SetActive(keyImage, false);
    SetActive(keyAmount, false);
    SetActive(itemImage, false);
    const PlayerInventoryComponent* inventory = Inventory();
    if (!inventory) {
        return;
    }
    const std::string tool = inventory->GetSingleUseItemName();
    // OnInventoryChange returns early for a null item and would then not reach the info button, so
    // without a tool the button is switched off here.
    if (tool == ItemIds::NONE) {
        SetActive(infoboxButton, false);
    }
    // Uses the same handler as the inventory events, so a restored slot looks just like one filled
    // during play.
    OnInventoryChange(inventory->GetItem(tool), inventory->GetStackOfItem(tool));
    if (inventory->HasItem(ItemIds::KEY)) {
        OnInventoryChange(inventory->GetItem(ItemIds::KEY), inventory->GetStackOfItem(ItemIds::KEY));
    }
}

int SingleScreenGameplay::KeysShown() const {
    if (!Shown(keyImage)) {
        return 0;
    }
    // The leading 0 keeps stoi from throwing on an empty text, which then reads as 0; a text of 12
    // becomes 012 and still reads as 12. A key picture without its number means one key.
    return Shown(keyAmount) ? std::stoi("0" + keyAmount->Text()) : 1;
}

std::string SingleScreenGameplay::LevelTitleShown() const {
    // The title counts only while it can be seen: once its object or a parent is switched off, the
    // result is empty.
    return levelTitle && levelTitle->GetObject().ActiveInHierarchy() ? levelTitle->text : std::string();
}

std::string SingleScreenGameplay::ItemShown() const {
    return Shown(itemImage) && selectedItem ? selectedItem->Id() : std::string();
}

std::vector<std::string> SingleScreenGameplay::HeartLooks() const {
    return LooksOf(hearts);
}

std::vector<std::string> SingleScreenGameplay::StarLooks() const {
    return LooksOf(stars);
}

// ---- buttons ----------------------------------------------------------------------------------

void SingleScreenGameplay::ToggleMapView() {
    GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    if (!gameplay) {
        return;
    }
    // Measured anew at each press and set before the toggle, so that ToggleMapView finds the
    // present area.
    gameplay->mapViewArea = SpaceBetweenBars();
    gameplay->ToggleMapView();
    // The screen follows the state the gameplay ended up in, not the press itself, so a toggle
    // that changes nothing leaves the faces right.
    SetMapView(gameplay->CurrentState() == GameplayState::MapView);
}

void SingleScreenGameplay::OnScreenResized(Platform::Vector2 /*size*/) {
    GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // A closed map needs no refit, because ToggleMapView measures the space again when it is next
    // opened.
    if (!isMapViewOpened || !gameplay) {
        return;
    }
    // The safe area refits the interface in its own per-frame update, which may come after this one.
    Vog::Gui::SafeArea::Refresh();
    gameplay->RefitMapView(SpaceBetweenBars());
}

Platform::ScreenRect SingleScreenGameplay::SpaceBetweenBars() const {
    Platform::Object* content = GetNode("Content");
    Platform::Object* topBar = GetNode("TopBar");
    if (!content || !topBar || !panelBottom) {
        // An empty rectangle is the answer when the content or one of the bars is missing.
        return {};
    }
    // The content keeps to the safe area; the bars span it.
    const Platform::ScreenRect inside = Platform::RectTransform::Of(*content).GetScreenRect();
    const float top = Platform::RectTransform::Of(*topBar).GetScreenRect().max.y;
    const float bottom = Platform::RectTransform::Of(*panelBottom).GetScreenRect().min.y;
    // Here y grows downwards: the top bar's lower edge is the start and the bottom panel's upper
    // edge the end. With content from x 40 to 1040, a top bar ending at y 200 and a panel starting
    // at y 1700, the space is (40, 200) to (1040, 1700).
    return {{inside.min.x, top}, {inside.max.x, bottom}};
}

// Changes only what the screen shows and leaves the gameplay's state alone. BeforeEnter relies on
// this to put an open map view back without toggling the gameplay.
void SingleScreenGameplay::SetMapView(bool isActive) {
    isMapViewOpened = isActive;
    SetActive(textBox, !isActive);
    SetActive(textBoxMapView, isActive);
    if (mapButtonFaces) {
        mapButtonFaces->ShowMapOpen(isActive);
    } else {
        SetActive(mapViewBtn, !isActive);
        SetActive(mapViewCloseBtn, isActive);
    }
    // Under the door face the button takes the player back to the rooms: its label says so.
    if (mapLabel) {
        mapLabel->SetLocalizedText(isActive ? "{HudMapBack}" : "{HudMap}");
    }
}

void SingleScreenGameplay::OpenPause() {
    // Once the player is dead only the lost popup may open.
    if (GameIsOver()) {
        return;
    }
    isPaused = true;
    if (MainManager* root = MainManager::InstanceIfPresent()) {
        root->OpenPopup(Popups::Pause);
    }
}

void SingleScreenGameplay::OnClickItem() {
    GameEventsManager* events = GameEventsManager::InstanceIfPresent();
    if (!selectedItem || !events) {
        return;
    }
    // Noted before an event is raised, because its handlers may use up the tool and so hide the
    // slot through OnInventoryChange. For the lantern, a slot shown before and hidden after means
    // it was spent, and only then does the hint appear.
    const bool toolShown = Shown(itemImage);
    // typeid compares the exact class, so a class derived from ItemTeleport or ItemLantern would
    // not match and would end in the last branch.
    if (typeid(*selectedItem) == typeid(ItemTeleport)) {
        events->OnTeleportClicked.Raise();
    } else if (typeid(*selectedItem) == typeid(ItemLantern)) {
        events->OnLanternClicked.Raise();
        if (toolShown && !Shown(itemImage)) {
            DisplayPlayerInfoWithHint(LANTERN_LIT_HINT);
        }
    } else if (toolShown) {
        // A tool used elsewhere (the crossbow, at a monster's side): the press says how instead.
        OnClickInfo();
    }
}

void SingleScreenGameplay::OnClickInfo() {
    // Each press flips the description, so a second one closes it; after the game is over a press
    // does nothing.
    if (infobox && !GameIsOver()) {
        infobox->SetActive(!infobox->ActiveSelf());
    }
}

void SingleScreenGameplay::ButtonGoToMainMenuClicked(bool checkAndSaveScore) {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    const int stored = Platform::Preferences::GetInt(SCORE_KEY, 0);
    // Only a higher count is written: with 2 stored, 3 stars store 3, while with 3 stored, 2 stars
    // change nothing. A score not yet stored counts as 0.
    if (checkAndSaveScore && gameplay && stored < gameplay->NumberOfStars()) {
        Platform::Preferences::SetInt(SCORE_KEY, gameplay->NumberOfStars());
    }
}
