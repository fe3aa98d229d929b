#pragma once
// GameplayManager: runs the level in play. It holds the turn state and is its only writer, knows the
// current and previous room, and drives the alternation of the player's turn, the player's walk and
// the computer's turn. It starts, restarts and unloads levels and owns the level in play, from the
// copy of its template to the player, until the level is unloaded.

#include "framework/managers/Manager.h"
#include "game/level/Level.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/Room.h"
#include "game/turn/GameplayState.h"
#include "game/turn/MapViewFrame.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BaseItem;
class ContinueSave;
class Door;
class Enemy;
class GameData;
class Player;
namespace Platform {
class Camera;
}

class GameplayManager : public Vog::Managers::Manager<GameplayManager> {
public:
    static constexpr std::string_view TYPE_NAME = "GameplayManager";
    static constexpr std::string_view LOCK_BUTTONS_EVENT = "guiLockAllButtons";
    static constexpr std::string_view UNLOCK_BUTTONS_EVENT = "guiUnlockAllButtons";
    // The "result" of the meta event a finished level sends to the achievements.
    static constexpr std::string_view GAME_WON_RESULT = "win";
    static constexpr std::string_view GAME_LOST_RESULT = "lose";
    // Half the visible height, in world units, while the map view is open: the closest the map comes;
    // a grid too large for it zooms out further until every room shows.
    static constexpr float MAP_VIEW_ORTHOGRAPHIC_SIZE = 18;

    // The direction of the move being made.
    Platform::Vector2 NextMoveDirection{};
    Platform::Ref<Level> CurrentLevel;
    // Written by ChangeRoom.
    Platform::Ref<Room> CurrentRoom;
    Platform::Ref<Room> PreviousRoom;
    // The player's death is already decided by the current move.
    bool playerWillDie = false;
    // The player walked into a monster's room and the attack is pending.
    bool playerWillTakeDamage = false;
    bool mapViewOpened = false;
    // Where the main camera stood before the map view opened; closing puts it back exactly.
    Platform::Vector3 cameraLastPosition;
    float cameraLastOrtographicSize = 0;
    // Screen pixels: the part of the screen the map may fill, the gameplay screen's space between its
    // bars. Empty means the whole screen.
    Platform::ScreenRect mapViewArea;
    Platform::Ref<::Player> player;
    // The copy of the level template in the scene.
    Platform::Ref<Platform::Object> currentSpawnedLevel;
    // The monster that has spotted or is chasing the player.
    Platform::Ref<Enemy> activeEnemy;
    // The catalogue entry of the level in play; its id keys the saves. Empty between levels.
    LevelInfo currentLevelInfo;

    GameplayState CurrentState() const { return currentState; }
    int NumberOfStars() const { return numberOfStars; }
    int NumberOfEnemies() const { return numberOfEnemies; }
    bool HasActiveEnemy() const { return static_cast<bool>(activeEnemy); }
    Enemy* CurrentActiveEnemy() const { return activeEnemy.Get(); }
    // None clears it; a monster takes the role only while nobody has it: the first to spot the
    // player keeps it until it is cleared.
    void SetCurrentActiveEnemy(Enemy* enemy);
    const LevelInfo& CurrentLevelInfo() const { return currentLevelInfo; }
    // The content definition of the application root; none before the root exists.
    static const GameData* gameData();
    bool PlayerWillDie() const { return playerWillDie; }
    bool PlayerWillTakeDamage() const { return playerWillTakeDamage; }
    bool IsMapViewOpened() const { return mapViewOpened; }

    // The two GUI events that bracket every sequence the player must not interrupt.
    static void LockAllButtons();
    static void UnlockAllButtons();

    // The controls lock. A share of it is held by each sequence the player must not interrupt (an
    // attack, a fight, a shot, the player's hurt and death, a teleport). A sequence keeps its share in
    // the follow-ups it schedules, so the share goes when the sequence ends, is dropped, or goes with
    // its owner: no sequence can leave the lock held.
    class ControlsHold;
    using ControlsShare = std::shared_ptr<const ControlsHold>;
    // None when there is no turn logic to lock.
    [[nodiscard]] static ControlsShare HoldControls();
    // Whether the player may not act now: a sequence holds the lock, or the turn is neither the
    // player's nor the map view. Every world press, tool use and map request asks this.
    bool ControlsLocked() const;
    // Locked, or freed only on this frame.
    bool WorldPressesRefused() const;
    // The player's turn with nothing playing.
    bool PlayerMayAct() const { return currentState == GameplayState::PlayerTurn && controlsHolds == 0; }

    // Hides the door icons of the player's room; showing them waits until the player may act.
    static void ShowCurrentRoomDoorIcons(bool show);
    // The player's hit points, 0 without a player.
    int PlayerHitPoints() const;

    // The only writer of the state. PlayerMove and MapView are refused outside PlayerTurn.
    void ChangeState(GameplayState newState);
    void ChangeRoom(Room& newRoom);
    // Opens the map view when closed, closes it when open; returns whether it is open now. It opens
    // only during the player's turn with a level in play.
    bool ToggleMapView();
    // Where the map view's camera stands and its zoom, so the whole level shows inside `mapViewArea`
    // on a screen of that size; the closest zoom without a level.
    MapViewFrame FrameMapView(Platform::Vector2 screenSize) const;
    // The screen took a new size under the open map: it takes the new free area and frames the whole
    // grid in it again. Closing still goes back to the player's view. Nothing happens while the map is closed.
    void RefitMapView(Platform::ScreenRect freeArea);

    void StartLevel(LevelInfo levelInfo);
    // With no level in play nothing happens; otherwise the level starts afresh one frame after unloading.
    void RestartCurrentLevel();
    // Records the result in the catalogue and destroys the level and the player.
    void UnloadCurrentLevel(bool isGameFinished);
    // The save was replaced under the level on screen (a snapshot loaded): that level gives way,
    // recording no result and writing nothing, and one frame later the new save's level in progress
    // is resumed, or, when it holds none, the main menu opens. Nothing happens between levels.
    void ShowLevelOfLoadedSave();

    // Only during the player's turn.
    void AddStar();
    void EnemySpawned();
    void EnemyKilled(int stepsleft);
    // Every room entry, the start room's included: the room's sounds and the danger sense.
    void OnPlayerEnteredRoom(Room& room);
    // The continue snapshot refreshed from the level in play, then a save requested; nothing before
    // the root is ready or once the game is over.
    void SaveLevel();
    // The move under way, recorded so that a resume replays it from the room where it started.
    void SaveMovementTry(Platform::Vector2 direction);
    void ClearSaveMovementTry();
    // Rebuilds the level of the continue snapshot, monsters, chase, items, marks and the interrupted
    // move; nothing when it holds no level. A level in play is left alone.
    void ResumeLevel();
    // The snapshot of the level in progress in the game's save; none before start-up made it.
    static ContinueSave* ContinueSaves();
    // For what was destroyed this frame: by the next frame it no longer counts in the save.
    void SaveLevelOneFrameLater();

    // Items. The tool buttons: use the carried flute or lantern, then spend one, whatever the use did.
    void OnPlayerTeleport();
    void OnPlayerLantern();
    void OnInventoryChange(BaseItem& item, int count);
    // Every monster of the level gives up the chase.
    void StopChase();
    // One frame later the carried item lies in the current room again, as its pickup from
    // GameData.collectibleItems.
    void PutItemInCurrentRoom(const BaseItem& item);
    // The lantern: the rooms next to the current one are seen, and those with a monster tagged.
    void RevealNeighbourRooms();

    using EventParams = std::vector<std::pair<std::string, std::string>>;
    // Tells the achievements how the level ended: its result, the level id as the mode, the stars.
    void AnnounceGameFinished(std::string_view result) const;
    // "level", ["stars",] "hp", "enemiesLeft"[, "enemiesDefeated"]: how every level event begins.
    EventParams LevelEventParams(bool withStars, bool withDefeated) const;
    // The monster events: the level's parameters, then "escapeStep".
    EventParams EscapeStepParams(int escapeStep) const;
    // "ev_enemy_action": what the player did about the monster after them.
    EventParams EnemyActionParams(std::string_view combatChoice, int escapeStep) const;
    // "ev_level_gameOver": the level's parameters, then the single-use item and the keys carried.
    EventParams GameOverParams() const;
    // The name analytics gives the level: its scene object's.
    std::string LevelName() const;
    // The level in progress emptied in memory; `requestWrite` when nothing else will save soon (game
    // over, unload, a saved level thrown away at the menu).
    void ClearContinueSave(bool requestWrite);

    void AfterEnable() override;
    void OnDisable() override;

private:
    void FillSnapshot(ContinueSave& snapshot) const;
    // The level, the player and everything they had under way gone, the save untouched.
    void DropLevelInPlay();
    void ResumeLoadedSaveOrLeave();
    // Steps of ResumeLevel: the level and the player, what lies in the rooms, and the turn.
    bool RebuildLevelAndPlayer(const ContinueSave& snapshot);
    void RestoreInventory(const ContinueSave& snapshot);
    void RestoreMonsters(const ContinueSave& snapshot);
    void RestoreRooms(const ContinueSave& snapshot);
    void RestoreTurn(const ContinueSave& snapshot);
    bool Accepts(GameplayState newState) const;
    void ReleaseControls();
    // Remembers the frame on which the player became free to act.
    void NoteWhenFreed(bool wasLocked);
    // The player's room shows its door icons exactly while the player may act.
    void RefreshDoorIcons();
    // The monster standing in a room of the level, found by the room that lists it.
    Room* RoomOf(const Enemy& enemy) const;
    void EnterPlayerTurn();
    void SetStateAndAnnounce(GameplayState newState);
    void OnPlayerMove();
    void OnComputerTurn();
    void OnDoorPressed(const Door& door);
    void OpenMapView();
    void CloseMapView();
    void FrameWholeGrid(Platform::Camera& camera) const;
    void OnRoomClickedOnMapView(const Room& room);
    void SpawnLevel(const LevelInfo& levelInfo);
    void AnnounceLevelToScreens();
    // The inventory's "item" and "keys" of the level events.
    std::string SingleUseItemName() const;
    std::string KeysCarried() const;
    void UseAndSpend(std::string_view itemId);

    GameplayState currentState = GameplayState::Invalid;
    int numberOfStars = 0;
    int numberOfEnemies = 0;
    int controlsHolds = 0;
    std::uint64_t freedOnFrame = 0;
    Platform::EventToken enterRoomToken;
    Platform::EventToken roomClickedToken;
    Platform::EventToken teleportToken;
    Platform::EventToken lanternToken;
    Platform::EventToken itemAddedToken;
    Platform::EventToken itemRemovedToken;
    Platform::EventToken snapshotLoadedToken;
};
