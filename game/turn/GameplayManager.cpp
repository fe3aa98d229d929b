#include "game/turn/GameplayManager.h"

#include "framework/gui/GuiManager.h"
#include "framework/input/TouchInputTranslator.h"
#include "framework/input/WorldPressReceiver.h"
#include "framework/managers/AchievementEvents.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/ProjectSaveManager.h"
#include "framework/managers/SoundManager.h"
#include "game/MainManager.h"
#include "game/characters/Enemy.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/Door.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelTemplate.h"
#include "game/level/LevelsManager.h"
#include "game/saves/ContinueSave.h"
#include "game/turn/GameEventsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace {

using Vog::Managers::AnalyticsManager;
using Vog::Managers::EventManager;
using Vog::Managers::SoundManager;
using Vog::Sounds::AudioClipName;

constexpr std::string_view LEVEL_START_EVENT = "ev_level_start";
constexpr std::string_view LEVEL_GAME_OVER_EVENT = "ev_level_gameOver";
constexpr std::string_view TREASURE_COLLECTED_EVENT = "ev_treasure_collected";
constexpr std::string_view ENEMY_DEFEATED_EVENT = "ev_enemy_defeated";
constexpr std::string_view ENEMY_ACTION_EVENT = "ev_enemy_action";
constexpr std::string_view ENEMY_ENCOUNTER_EVENT = "ev_enemy_encounter";
constexpr std::string_view ESCAPE = "Escape";

} // namespace

void GameplayManager::ChangeState(GameplayState newState) {
    Platform::Log::Info(Platform::Format("Change gameplay state from {0} to {1}",
                                         Platform::EnumNames<GameplayState>::ToString(currentState),
                                         Platform::EnumNames<GameplayState>::ToString(newState)));
    if (!Accepts(newState)) {
        Platform::Log::Info(Platform::Format("Change gameplay state to {0} refused: it stays {1}",
                                             Platform::EnumNames<GameplayState>::ToString(newState),
                                             Platform::EnumNames<GameplayState>::ToString(currentState)));
        return;
    }
    switch (newState) {
    case GameplayState::Invalid:
        currentState = GameplayState::Invalid;
        break;
    case GameplayState::PlayerTurn:
        EnterPlayerTurn();
        break;
    case GameplayState::PlayerMove:
        LockAllButtons();
        SetStateAndAnnounce(newState);
        OnPlayerMove();
        break;
    case GameplayState::ComputerTurn:
        LockAllButtons();
        SetStateAndAnnounce(newState);
        OnComputerTurn();
        break;
    case GameplayState::MapView:
        SetStateAndAnnounce(newState);
        break;
    case GameplayState::GameOver: {
        LockAllButtons();
        currentState = GameplayState::GameOver;
        AnalyticsManager::Send(LEVEL_GAME_OVER_EVENT, GameOverParams());
        AnnounceGameFinished(GAME_LOST_RESULT);
        ClearContinueSave(true);
        SetStateAndAnnounce(newState);
        break;
    }
    }
}

void GameplayManager::LockAllButtons() {
    EventManager::TriggerGuiEvent(LOCK_BUTTONS_EVENT);
}

void GameplayManager::UnlockAllButtons() {
    EventManager::TriggerGuiEvent(UNLOCK_BUTTONS_EVENT);
}

class GameplayManager::ControlsHold {
public:
    explicit ControlsHold(GameplayManager& gameplay) : owner(gameplay) {}
    ControlsHold(const ControlsHold&) = delete;
    ControlsHold& operator=(const ControlsHold&) = delete;
    ~ControlsHold() {
        if (GameplayManager* gameplay = owner.Get()) {
            gameplay->ReleaseControls();
        }
    }

private:
    Platform::Ref<GameplayManager> owner;
};

GameplayManager::ControlsShare GameplayManager::HoldControls() {
    GameplayManager* gameplay = InstanceIfPresent();
    if (!gameplay) {
        return nullptr;
    }
    ++gameplay->controlsHolds;
    gameplay->RefreshDoorIcons();
    return std::make_shared<const ControlsHold>(*gameplay);
}

void GameplayManager::ReleaseControls() {
    const bool wasLocked = ControlsLocked();
    if (--controlsHolds == 0) {
        RefreshDoorIcons();
    }
    NoteWhenFreed(wasLocked);
}

void GameplayManager::NoteWhenFreed(bool wasLocked) {
    if (wasLocked && !ControlsLocked()) {
        freedOnFrame = Platform::Time::FrameCount();
    }
}

bool GameplayManager::WorldPressesRefused() const {
    // A walk ends in the physics steps, before the frame reads the fingers: a finger that went down
    // while the walk was still on screen must not act on the frame it ends.
    return ControlsLocked() || freedOnFrame == Platform::Time::FrameCount();
}

bool GameplayManager::ControlsLocked() const {
    const bool playersTurn =
        currentState == GameplayState::PlayerTurn || currentState == GameplayState::MapView;
    return controlsHolds > 0 || !playersTurn;
}

void GameplayManager::ShowCurrentRoomDoorIcons(bool show) {
    GameplayManager* gameplay = InstanceIfPresent();
    if (!gameplay || !gameplay->CurrentRoom) {
        return;
    }
    if (show) {
        gameplay->RefreshDoorIcons();
    } else {
        gameplay->CurrentRoom->ShowDoorIcons(false);
    }
}

void GameplayManager::RefreshDoorIcons() {
    // A level going away takes its rooms along; their icons no longer matter.
    if (CurrentLevel && CurrentRoom) {
        CurrentRoom->ShowDoorIcons(PlayerMayAct());
    }
}

void GameplayManager::ChangeRoom(Room& newRoom) {
    PreviousRoom = CurrentRoom;
    CurrentRoom = newRoom;
    // Arrived: a save from now on (a quit while the pursuer walks) must not replay the move from here.
    if (ContinueSave* snapshot = ContinueSaves(); snapshot && snapshot->IsPlayerMoving()) {
        snapshot->SetIsPlayerMoving(false);
    }
}

const GameData* GameplayManager::gameData() {
    const MainManager* root = MainManager::Instance();
    return root ? &root->gameData : nullptr;
}

void GameplayManager::StartLevel(LevelInfo levelInfo) {
    // The level in play goes first, its walks and sequences with it, or they would land in the new one.
    if (CurrentLevel || currentState == GameplayState::GameOver) {
        UnloadCurrentLevel(false);
    }
    playerWillDie = false;
    playerWillTakeDamage = false;
    currentLevelInfo = std::move(levelInfo);
    numberOfStars = 0;
    SpawnLevel(currentLevelInfo);
    if (!CurrentLevel || !player) {
        return;
    }
    CurrentLevel->InitRoom();
    if (Room* start = CurrentLevel->StartingRoom()) {
        CurrentRoom = *start;
    }
    CurrentLevel->InitEverything();
    CurrentLevel->CalculateBounds(false);
    numberOfEnemies = static_cast<int>(CurrentLevel->GetRoomsWithEnemies().size());
    if (CurrentRoom && CurrentRoom->pointPlayerPosition) {
        player->GetObject().SetPosition(CurrentRoom->pointPlayerPosition->Position());
    }
    ChangeState(GameplayState::PlayerTurn);
    AnalyticsManager::Send(LEVEL_START_EVENT, LevelEventParams(false, false));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayAmbient(AudioClipName::ambientDefault, 0);
    }
    AnnounceLevelToScreens();
    // A map view left open would keep the last level's zoom and leave the player hidden.
    if (mapViewOpened) {
        ToggleMapView();
    }
    SaveLevel();
}

bool GameplayManager::ToggleMapView() {
    // The map button is locked outside the player's turn, but the driver and the console are not.
    if (!mapViewOpened && (!CurrentLevel || !Accepts(GameplayState::MapView))) {
        Platform::Log::Info(Platform::Format("Map view refused in state {0}",
                                             Platform::EnumNames<GameplayState>::ToString(currentState)));
        return false;
    }
    SoundManager::Play(AudioClipName::OpenAndCloseMap);
    if (mapViewOpened) {
        CloseMapView();
    } else {
        OpenMapView();
    }
    return mapViewOpened;
}

void GameplayManager::OpenMapView() {
    ChangeState(GameplayState::MapView);
    if (player) {
        player->GetObject().SetActive(false);
    }
    CurrentLevel->SetMapViewOverlayActiveOnAllRooms(true);
    ShowCurrentRoomDoorIcons(false);
    if (Platform::Camera* camera = Platform::Camera::Main()) {
        cameraLastPosition = camera->GetObject().Position();
        cameraLastOrtographicSize = camera->orthographicSize;
        FrameWholeGrid(*camera);
    }
    mapViewOpened = true;
}

void GameplayManager::RefitMapView(Platform::ScreenRect freeArea) {
    if (!mapViewOpened) {
        return;
    }
    mapViewArea = freeArea;
    if (Platform::Camera* camera = Platform::Camera::Main()) {
        FrameWholeGrid(*camera);
    }
}

void GameplayManager::FrameWholeGrid(Platform::Camera& camera) const {
    const MapViewFrame frame = FrameMapView(camera.PixelSize());
    camera.orthographicSize = frame.orthographicSize;
    camera.GetObject().SetPosition(Platform::Vector3(frame.cameraPosition, camera.GetObject().Position().z));
}

MapViewFrame GameplayManager::FrameMapView(Platform::Vector2 screenSize) const {
    const Platform::WorldRect grid = CurrentLevel ? CurrentLevel->GetWorldGridRect() : Platform::WorldRect{};
    return MapViewFrame::Fit(grid, screenSize, mapViewArea, MAP_VIEW_ORTHOGRAPHIC_SIZE);
}

void GameplayManager::CloseMapView() {
    if (player) {
        player->GetObject().SetActive(true);
    }
    ShowCurrentRoomDoorIcons(true);
    // Gone with its level when a new one starts over an open map.
    if (CurrentLevel) {
        CurrentLevel->SetMapViewOverlayActiveOnAllRooms(false);
    }
    ChangeState(GameplayState::PlayerTurn);
    // A size of 0 means no camera was there to remember when the map opened.
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera && cameraLastOrtographicSize > 0) {
        camera->orthographicSize = cameraLastOrtographicSize;
        camera->GetObject().SetPosition(cameraLastPosition);
    }
    mapViewOpened = false;
}

void GameplayManager::RestartCurrentLevel() {
    if (!CurrentLevel) {
        return;
    }
    LevelInfo level = currentLevelInfo;
    UnloadCurrentLevel(false);
    StartRoutineAfterOneFrame([this, level] { StartLevel(level); });
}

void GameplayManager::UnloadCurrentLevel(bool isGameFinished) {
    // With nothing in play there is no result to record, and the saved level in progress stays.
    if (!CurrentLevel && currentLevelInfo.levelID.empty()) {
        return;
    }
    LevelsManager* levels = currentLevelInfo.levelID.empty() ? nullptr : LevelsManager::Instance();
    if (levels) {
        levels->UpdateLevelProgress(numberOfStars, currentLevelInfo.levelID, isGameFinished);
    }
    if (isGameFinished) {
        AnnounceGameFinished(GAME_WON_RESULT);
    }
    DropLevelInPlay();
    ClearContinueSave(true);
}

void GameplayManager::DropLevelInPlay() {
    currentLevelInfo = LevelInfo();
    // What this level still had to do a frame later no longer concerns any level.
    StopAllRoutines();
    // Only leaving the level leaves the game over; any other state stays for the next level to see.
    if (currentState == GameplayState::GameOver) {
        ChangeState(GameplayState::Invalid);
    }
    CurrentLevel = nullptr;
    activeEnemy = nullptr;
    // Switched off now, so no walk, animation or routine of theirs runs before they are gone at the end
    // of the frame.
    for (Platform::Object* object : {player ? &player->GetObject() : nullptr, currentSpawnedLevel.Get()}) {
        if (object) {
            object->SetActive(false);
            Platform::Destroy(*object);
        }
    }
    ItemTemplates::SwitchOffEffects();
    numberOfStars = 0;
}

void GameplayManager::ShowLevelOfLoadedSave() {
    if (!CurrentLevel && currentLevelInfo.levelID.empty()) {
        return;
    }
    DropLevelInPlay();
    // A frame later the dropped level's objects are gone, so the resumed one is the only one of its name.
    StartRoutineAfterOneFrame([this] { ResumeLoadedSaveOrLeave(); });
}

void GameplayManager::ResumeLoadedSaveOrLeave() {
    const ContinueSave* saved = ContinueSaves();
    MainManager* root = MainManager::Instance();
    if (saved && !saved->LevelID().empty()) {
        // The gameplay screen stays; only what lay over the dropped level closes.
        if (auto* gui = Vog::Managers::GuiManager::InstanceIfPresent(); gui && gui->GetCurrentPopup()) {
            gui->ClosePopup();
        }
        ResumeLevel();
    } else if (root) {
        root->ChangeGameState(GameStates::MainMenu);
        root->OpenScreen(Screens::MainMenu);
    }
}

void GameplayManager::AddStar() {
    if (currentState != GameplayState::PlayerTurn) {
        return;
    }
    ++numberOfStars;
    auto params = LevelEventParams(true, true);
    params.emplace_back("keys", KeysCarried());
    AnalyticsManager::Send(TREASURE_COLLECTED_EVENT, std::move(params));
}

void GameplayManager::EnemySpawned() {
    ++numberOfEnemies;
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnNumberOfEnemiesChanged.Raise();
    }
}

void GameplayManager::EnemyKilled(int stepsleft) {
    --numberOfEnemies;
    AnalyticsManager::Send(ENEMY_DEFEATED_EVENT, EscapeStepParams(stepsleft));
    // The dead monster's object is gone by then, so it no longer counts.
    StartRoutineAfterOneFrame([this] {
        if (GameEventsManager* events = GameEventsManager::Instance()) {
            events->OnNumberOfEnemiesChanged.Raise();
        }
        SaveLevel();
    });
}

void GameplayManager::OnPlayerEnteredRoom(Room& room) {
    if (!room.IsEnemyHere()) {
        if (room.IsTreasureHere()) {
            SoundManager::Play(AudioClipName::EnterRoomWithTreasure);
        } else if (room.IsItemHere()) {
            SoundManager::Play(AudioClipName::EnterRoomWithItem);
        }
    }
    if (!CurrentLevel) {
        return;
    }
    const int monstersNextDoor = CurrentLevel->GetRoomInfo(&room).first;
    // A single monster next door while one is after the player is taken to be the pursuer.
    const bool onlyThePursuer = monstersNextDoor == 1 && HasActiveEnemy();
    if (monstersNextDoor > 0 && !onlyThePursuer) {
        SoundManager::Play(AudioClipName::SixthSenseActivation);
    }
}

void GameplayManager::SaveLevelOneFrameLater() {
    StartRoutineAfterOneFrame([this] { SaveLevel(); });
}

void GameplayManager::OnPlayerTeleport() {
    UseAndSpend(ItemIds::TELEPORT);
}

void GameplayManager::OnPlayerLantern() {
    UseAndSpend(ItemIds::LANTERN);
}

void GameplayManager::OnInventoryChange(BaseItem&, int) {
    // A pickup taken this frame is still in its room until the frame ends.
    SaveLevelOneFrameLater();
}

void GameplayManager::PutItemInCurrentRoom(const BaseItem& item) {
    ClearContinueSave(false);
    StartRoutineAfterOneFrame([this, id = item.Id()] {
        const GameData* data = gameData();
        const auto pickup =
            data ? ItemTemplates::FindTemplateOfItem(*data, data->collectibleItems, id) : std::nullopt;
        if (!pickup) {
            Platform::Log::Error(
                Platform::Format("GameplayManager: no template of GameData.collectibleItems holds {0}", id));
            return;
        }
        if (CurrentRoom) {
            CurrentRoom->PutItem(*pickup);
        }
    });
}

void GameplayManager::RevealNeighbourRooms() {
    if (!CurrentLevel || !CurrentRoom) {
        return;
    }
    for (Room* room : CurrentLevel->GetRoomsAround(*CurrentRoom)) {
        room->SetVisited();
        if (room->IsEnemyHere()) {
            room->MarkRoom(1);
        }
    }
    // The inventory change that follows saves the level again.
    ClearContinueSave(false);
}

void GameplayManager::AfterEnable() {
    Door::onPressed = [this](Door& door) { OnDoorPressed(door); };
    Vog::Input::TouchInputTranslator::isMapViewActive = [this] {
        return currentState == GameplayState::MapView;
    };
    Vog::Input::WorldPressReceiver::pressesRefused = [this] { return WorldPressesRefused(); };
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        enterRoomToken = events->OnPlayerEnterRoom.Add([this](Room& room) { OnPlayerEnteredRoom(room); });
        roomClickedToken =
            events->OnRoomClickedInMapView.Add([this](Room& room) { OnRoomClickedOnMapView(room); });
        teleportToken = events->OnTeleportClicked.Add([this] { OnPlayerTeleport(); });
        lanternToken = events->OnLanternClicked.Add([this] { OnPlayerLantern(); });
        const auto onChange = [this](BaseItem& item, int count) { OnInventoryChange(item, count); };
        itemAddedToken = events->OnItemAddedToInventory.Add(onChange);
        itemRemovedToken = events->OnItemRemovedFromInventory.Add(onChange);
    }
    if (auto* saves = Vog::Managers::ProjectSaveManager::InstanceIfPresent()) {
        snapshotLoadedToken = saves->snapshotLoaded.Add([this] { ShowLevelOfLoadedSave(); });
    }
}

void GameplayManager::OnDisable() {
    Door::onPressed = nullptr;
    Vog::Input::TouchInputTranslator::isMapViewActive = nullptr;
    Vog::Input::WorldPressReceiver::pressesRefused = nullptr;
    if (GameEventsManager::Prepared()) {
        GameEventsManager& events = *GameEventsManager::Instance();
        events.OnPlayerEnterRoom.Remove(enterRoomToken);
        events.OnRoomClickedInMapView.Remove(roomClickedToken);
        events.OnTeleportClicked.Remove(teleportToken);
        events.OnLanternClicked.Remove(lanternToken);
        events.OnItemAddedToInventory.Remove(itemAddedToken);
        events.OnItemRemovedFromInventory.Remove(itemRemovedToken);
    }
    if (auto* saves = Vog::Managers::ProjectSaveManager::InstanceIfPresent()) {
        saves->snapshotLoaded.Remove(snapshotLoadedToken);
    }
}

bool GameplayManager::Accepts(GameplayState newState) const {
    if (newState == currentState) {
        return false;
    }
    // A walk, fight or chase that ends after the player's death must not bring the level back to life.
    if (currentState == GameplayState::GameOver) {
        return newState == GameplayState::Invalid;
    }
    // Walking and the map view are the player's choices, so only the player's turn with nothing playing
    // can lead there.
    const bool playersChoice = newState == GameplayState::PlayerMove || newState == GameplayState::MapView;
    return !playersChoice || PlayerMayAct();
}

void GameplayManager::EnterPlayerTurn() {
    ClearSaveMovementTry();
    // A pending attack or death unlocks the buttons itself once it has played.
    if (!playerWillDie && !playerWillTakeDamage) {
        UnlockAllButtons();
    } else {
        playerWillTakeDamage = false;
    }
    SetStateAndAnnounce(GameplayState::PlayerTurn);
    // A fight's music ends once the player's room is free of monsters again.
    if (!CurrentRoom || !CurrentRoom->IsEnemyHere()) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->ToggleAmbient(true, AudioClipName::ambientDefault, -1, false);
        }
    }
    SaveLevel();
}

void GameplayManager::SetStateAndAnnounce(GameplayState newState) {
    const bool wasLocked = ControlsLocked();
    currentState = newState;
    NoteWhenFreed(wasLocked);
    RefreshDoorIcons();
    // Without the events manager Instance has logged why; the state has changed all the same.
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnGameplayStateChanged.Raise(newState);
    }
}

void GameplayManager::OnPlayerMove() {
    if (!CurrentLevel || !CurrentRoom || !player) {
        Platform::Log::Error("GameplayManager: a move needs a level, a current room and a player");
        return;
    }
    if (activeEnemy) {
        AnalyticsManager::Send(ENEMY_ACTION_EVENT, EnemyActionParams(ESCAPE, activeEnemy->FollowStepsLeft()));
    }
    const Platform::Vector2 targetPosition = CurrentRoom->roomPosition + NextMoveDirection;
    Platform::Log::Info(Platform::Format("Player moves from {0} towards {1}",
                                         GridDirection::Text(CurrentRoom->roomPosition),
                                         GridDirection::Text(targetPosition)));
    const Room* target = CurrentLevel->GetRoomOnPosition(targetPosition);
    const bool monsterThere = target && target->IsEnemyHere();
    const bool chased = activeEnemy && activeEnemy->CurrentState() == Enemy::EnemyState::ChasingPlayer;
    // The last hit point cannot survive the attack waiting in there.
    const bool lastHitPoint = player->healthComponent && player->healthComponent->Health() <= 1;
    if (monsterThere && (chased || lastHitPoint)) {
        playerWillDie = true;
    }
    // A fight cannot be had with a monster the player is walking away from.
    if (CurrentRoom->enemy) {
        CurrentRoom->enemy->DeactivateAll();
    }
    player->Move(NextMoveDirection, *CurrentRoom);
    SaveMovementTry(NextMoveDirection);
}

void GameplayManager::OnComputerTurn() {
    Platform::Log::Info(Platform::Format("Computer turn active enemy: {0}", activeEnemy ? "True" : "False"));
    Enemy* enemy = activeEnemy.Get();
    if (!enemy) {
        ChangeState(GameplayState::PlayerTurn);
        return;
    }
    const bool chasing = enemy->CurrentState() == Enemy::EnemyState::ChasingPlayer;
    Platform::Log::Info(
        Platform::Format("Computer turn active enemy chasing: {0}", chasing ? "True" : "False"));
    if (enemy->CurrentState() == Enemy::EnemyState::PlayerSpotted) {
        Platform::Log::Info("Player spotted phase");
        AnalyticsManager::Send(ENEMY_ENCOUNTER_EVENT, EscapeStepParams(enemy->FollowStepsLeft()));
        enemy->ChangeState(Enemy::EnemyState::ChasingPlayer);
        ChangeState(GameplayState::PlayerTurn);
        return;
    }
    // It follows from where it stands: the room just left may hold another monster.
    Room* pursuerRoom = chasing ? RoomOf(*enemy) : nullptr;
    const Platform::Vector2 step = pursuerRoom && CurrentRoom
                                       ? CurrentRoom->roomPosition - pursuerRoom->roomPosition
                                       : Platform::Vector2{};
    if (pursuerRoom && !CurrentRoom->IsEnemyHere() && GridDirection::IsStep(step)) {
        Platform::Log::Info("Player chasing phase");
        // The monster stands in the room just left, whose contents are hidden; it must be seen to follow.
        if (Platform::Object* holder = enemy->GetObject().Parent()) {
            holder->SetActive(true);
        }
        // Its arrival hands the turn back to the player.
        enemy->Move(step, *pursuerRoom);
        return;
    }
    ChangeState(GameplayState::PlayerTurn);
}

Room* GameplayManager::RoomOf(const Enemy& enemy) const {
    if (!CurrentLevel) {
        return nullptr;
    }
    for (Room* room : CurrentLevel->GetRoomsWithEnemies()) {
        if (room->enemy.Get() == &enemy) {
            return room;
        }
    }
    return nullptr;
}

void GameplayManager::SetCurrentActiveEnemy(Enemy* enemy) {
    if (!enemy) {
        activeEnemy = nullptr;
    } else if (!activeEnemy) {
        activeEnemy = enemy;
    }
}

void GameplayManager::StopChase() {
    if (CurrentLevel) {
        for (Room* room : CurrentLevel->GetRoomsWithEnemies()) {
            room->enemy->ChangeState(Enemy::EnemyState::Idle);
        }
    }
    activeEnemy = nullptr;
}

GameplayManager::EventParams GameplayManager::EnemyActionParams(std::string_view combatChoice,
                                                                int escapeStep) const {
    // The monster events' parameters, with the player's choice just before "escapeStep".
    EventParams params = EscapeStepParams(escapeStep);
    params.insert(params.end() - 1, {"combatChoice", std::string(combatChoice)});
    return params;
}

void GameplayManager::OnDoorPressed(const Door& door) {
    if (!CurrentRoom || door.parentRoom != CurrentRoom) {
        return;
    }
    // A tap during a walk is refused; it must not redirect the walk in progress either.
    if (Accepts(GameplayState::PlayerMove)) {
        NextMoveDirection = door.direction;
    }
    ChangeState(GameplayState::PlayerMove);
}

void GameplayManager::OnRoomClickedOnMapView(const Room& room) {
    Platform::Log::Info(
        Platform::Format("Player clicked room {0} in map view.", GridDirection::Text(room.roomPosition)));
}

void GameplayManager::SpawnLevel(const LevelInfo& levelInfo) {
    const GameData* data = gameData();
    const auto layout = LevelTemplate::Load(levelInfo.level);
    if (!data || !layout) {
        Platform::Log::Error(Platform::Format("GameplayManager: level {0} cannot start: {1}",
                                              levelInfo.levelID,
                                              data ? "its template is broken" : "there is no game data"));
        return;
    }
    Platform::Object* playerObject = Platform::Engine::Current().GetTemplates().Copy(data->player);
    player = playerObject ? playerObject->GetComponent<::Player>() : nullptr;
    numberOfEnemies = 0;
    Level& level = LevelBuilder::Build(*layout, nullptr, LevelBuilder::HiddenParts::SwitchedOff);
    currentSpawnedLevel = level.GetObject();
    CurrentLevel = level;
}

void GameplayManager::AnnounceLevelToScreens() {
    GameEventsManager* events = GameEventsManager::Instance();
    if (!events) {
        return;
    }
    events->OnTreasureCollected.Raise();
    events->OnPlayerHealthChanged.Raise();
    events->OnForcedGameplayUIReset.Raise();
    events->OnNumberOfEnemiesChanged.Raise();
    events->OnGameplayStateChanged.Raise(GameplayState::PlayerTurn);
}

GameplayManager::EventParams GameplayManager::EscapeStepParams(int escapeStep) const {
    EventParams params = LevelEventParams(false, true);
    params.emplace_back("item", SingleUseItemName());
    params.emplace_back("escapeStep", std::to_string(escapeStep));
    return params;
}

void GameplayManager::AnnounceGameFinished(std::string_view result) const {
    using Vog::Managers::MetaEvent;
    const MetaEvent finished(Vog::Saves::MetaEventType::GameFinished,
                             {{"result", std::string(result)},
                              {"mode", currentLevelInfo.levelID},
                              {"stars", std::to_string(numberOfStars)}});
    EventManager::TriggerEvent(MetaEvent::EVENT_NAME, finished);
}

GameplayManager::EventParams GameplayManager::LevelEventParams(bool withStars, bool withDefeated) const {
    EventParams params{{"level", LevelName()}};
    if (withStars) {
        params.emplace_back("stars", std::to_string(numberOfStars));
    }
    params.emplace_back("hp", std::to_string(PlayerHitPoints()));
    params.emplace_back("enemiesLeft", std::to_string(numberOfEnemies));
    if (withDefeated) {
        // Forced monsters count too, or a level with one would report -1 defeated at its start.
        const int defeated = (CurrentLevel ? CurrentLevel->MonstersDealt() : 0) - numberOfEnemies;
        params.emplace_back("enemiesDefeated", std::to_string(defeated));
    }
    return params;
}

GameplayManager::EventParams GameplayManager::GameOverParams() const {
    EventParams params = LevelEventParams(true, true);
    params.emplace_back("item", SingleUseItemName());
    params.emplace_back("keys", KeysCarried());
    return params;
}

std::string GameplayManager::LevelName() const {
    return currentSpawnedLevel ? currentSpawnedLevel->Name() : std::string();
}

std::string GameplayManager::SingleUseItemName() const {
    const PlayerInventoryComponent* inventory = player ? player->Inventory() : nullptr;
    return inventory ? inventory->GetSingleUseItemName() : std::string(ItemIds::NONE);
}

std::string GameplayManager::KeysCarried() const {
    const PlayerInventoryComponent* inventory = player ? player->Inventory() : nullptr;
    return std::to_string(inventory ? inventory->GetStackOfItem(ItemIds::KEY) : 0);
}

void GameplayManager::UseAndSpend(std::string_view itemId) {
    PlayerInventoryComponent* inventory = player ? player->Inventory() : nullptr;
    BaseItem* item = inventory ? inventory->GetItem(itemId) : nullptr;
    if (!item) {
        return;
    }
    // Like the item button, which the map view and every sequence lock.
    if (!PlayerMayAct()) {
        Platform::Log::Info(Platform::Format("Using {0} refused in state {1}", itemId,
                                             Platform::EnumNames<GameplayState>::ToString(currentState)));
        return;
    }
    const ControlsShare teleporting = HoldControls();
    item->Use();
    inventory->RemoveItem(*item, 1);
}

int GameplayManager::PlayerHitPoints() const {
    // Health already reads negative hit points as 0.
    return player && player->healthComponent ? player->healthComponent->Health() : 0;
}
