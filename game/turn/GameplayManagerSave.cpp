// GameplayManager, continued: the snapshot of the level in progress (ContinueSave) written at every
// turn, the record of a move under way, and the resume that rebuilds a level from the snapshot.

#include "framework/managers/SoundManager.h"
#include "game/GameData.h"
#include "game/MainManager.h"
#include "game/characters/Enemy.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/LevelsManager.h"
#include "game/saves/MainSave.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>

namespace {

using Vog::Sounds::AudioClipName;

// Asks the save manager to write the save locally. Without a manager nothing is requested, and
// whatever the caller changed in the snapshot stays in memory only.
void RequestSave() {
    if (Vog::Managers::ProjectSaveManager* save = MainManager::SaveManager()) {
        save->SaveLocal();
    }
}

// Stars are not an inventory item, so they are written as a treasure entry at the head of the
// list, where StarsOf finds the first match. With 2 stars and one carried item of count 3, the
// list is the treasure with 2, then that item with 3. Zero stars write no entry, which reads back
// as 0. A null player or inventory adds nothing.
std::vector<ItemCountData> InventoryOf(const Player* player, int stars) {
    std::vector<ItemCountData> items;
    if (stars > 0) {
        items.push_back({std::string(ItemIds::TREASURE), stars});
    }
    const PlayerInventoryComponent* inventory = player ? player->Inventory() : nullptr;
    if (inventory) {
        for (const auto& entry : inventory->Items()) {
            items.push_back({entry.item->Id(), entry.count});
        }
    }
    return items;
}

// One record per item, not per room: a room holding two items gives two records with the same
// position, and the resume puts them back one by one.
std::vector<ItemPositionData> ItemsOnMapOf(const Level& level) {
    std::vector<ItemPositionData> items;
    for (const Room* room : level.GetRoomsWithItems()) {
        for (const BaseItem* item : room->GetAllItems()) {
            items.push_back({item->Id(), room->roomPosition});
        }
    }
    return items;
}

// Rooms are saved by grid position, because a pointer means nothing once the level is spawned
// again. The list must hold no null room.
std::vector<Platform::Vector2> PositionsOf(const std::vector<Room*>& rooms) {
    std::vector<Platform::Vector2> positions;
    for (const Room* room : rooms) {
        positions.push_back(room->roomPosition);
    }
    return positions;
}

// The star count kept in the inventory list: the first treasure entry, never more than the level offers.
int StarsOf(const ContinueSave& snapshot, int treasuresCount) {
    const auto treasure =
        std::find_if(snapshot.inventoryItems.begin(), snapshot.inventoryItems.end(),
                     [](const ItemCountData& item) { return item.id == ItemIds::TREASURE; });
    // A stored count of 5 in a level with 3 treasures gives 3, and a count of -1 gives 0. The
    // inner max keeps the upper bound from dropping below the lower one, which std::clamp does not
    // allow.
    return treasure != snapshot.inventoryItems.end()
               ? std::clamp(treasure->count, 0, std::max(treasuresCount, 0))
               : 0;
}

// What a save file names that does not exist here is skipped with a word, never followed.
Room* SavedRoom(const Level& level, Platform::Vector2 position, std::string_view what) {
    // Returns null when the level has no room there, so each caller must check the result. The
    // last argument only names the thing in the warning.
    Room* room = level.GetRoomOnPosition(position);
    if (!room) {
        Platform::Log::Warning(
            Platform::Format("Resume: no room at {0} for {1}; skipped", GridDirection::Text(position), what));
    }
    return room;
}

// Puts one saved item back as a pickup lying in its room. A missing room or missing game data ends
// it before anything is placed.
void PutItemOnPosition(const Level& level, Platform::Vector2 pos, const std::string& id) {
    const GameData* data = GameplayManager::gameData();
    Room* room = SavedRoom(level, pos, id);
    if (!room || !data) {
        return;
    }
    Platform::Log::Info(Platform::Format("<color=#00FF00> Putting item {0} to room {1}, coord {2}</color>",
                                         id, room->GetObject().Name(), GridDirection::Text(pos)));
    // The treasure has its own template in the game data; other ids are looked up among the item
    // templates. An id without a template places nothing.
    if (id == ItemIds::TREASURE) {
        room->PutTreasure(data->treasure);
    } else if (const auto pickup = ItemTemplates::FindTemplateOfItem(*data, data->items, id)) {
        room->PutItem(*pickup);
    }
}

// The snapshot stores a clutter id while SpawnClutter takes a template name, so the templates are
// searched for the first whose id matches. When none does, the room stays as it is.
void SpawnClutterById(const Level& level, const ClutterPositionData& record) {
    const GameData* data = GameplayManager::gameData();
    Room* room = SavedRoom(level, record.pos, record.id);
    if (!room || !data) {
        return;
    }
    const Platform::Templates& templates = Platform::Engine::Current().GetTemplates();
    const auto found =
        std::find_if(data->clutters.begin(), data->clutters.end(), [&](const std::string& name) {
            return ClutterObject::IdOfTemplate(templates, name) == record.id;
        });
    if (found != data->clutters.end()) {
        room->SpawnClutter(*found);
    }
}

} // namespace

// Points straight into the current save: a write through it changes the save in memory at once,
// but reaches the disk only with a save request.
ContinueSave* GameplayManager::ContinueSaves() {
    MainSave* save = MainSave::Current();
    return save ? &save->continueSave : nullptr;
}

void GameplayManager::SaveLevel() {
    if (!MainManager::Prepared() || currentState == GameplayState::GameOver) {
        return;
    }
    ContinueSave* snapshot = ContinueSaves();
    // Without a level and a room the snapshot keeps its content, yet the save is still requested
    // for the rest of the data.
    if (snapshot && CurrentLevel && CurrentRoom) {
        // A player without hit points is dying: such a level is never offered again.
        if (PlayerHitPoints() <= 0) {
            snapshot->ClearSave();
        } else {
            FillSnapshot(*snapshot);
        }
    }
    RequestSave();
}

// Needs CurrentLevel and CurrentRoom, which SaveLevel checks first. The record of a move under way
// is not touched here: SaveMovementTry sets its flag and ClearSaveMovementTry resets it.
void GameplayManager::FillSnapshot(ContinueSave& snapshot) const {
    snapshot.levelId = currentLevelInfo.levelID;
    // The chase fields below are written only during a chase and otherwise keep old values, so a
    // reader must look at this flag first, as RestoreMonsters does.
    snapshot.isInChase = static_cast<bool>(activeEnemy);
    if (activeEnemy) {
        snapshot.monsterInChasePosition = CurrentRoom->roomPosition;
        snapshot.chaseTurn = activeEnemy->FollowStepsLeft();
    }
    snapshot.monstersPositions = PositionsOf(CurrentLevel->GetRoomsWithEnemies());
    // Before any room change there is no previous room, so the current one stands in.
    // RebuildLevelAndPlayer falls back the same way.
    snapshot.previousRoomPosition = PreviousRoom ? PreviousRoom->roomPosition : CurrentRoom->roomPosition;
    snapshot.currentRoomPosition = CurrentRoom->roomPosition;
    snapshot.inventoryItems = InventoryOf(player.Get(), numberOfStars);
    snapshot.itemsOnMap = ItemsOnMapOf(*CurrentLevel);
    snapshot.clutterPosition = CurrentLevel->GetClutters();
    snapshot.playerHealth = PlayerHitPoints();
    snapshot.playerPosition = CurrentRoom->roomPosition;
    snapshot.visitedRooms = CurrentLevel->GetVisitedRoomsPositions();
    snapshot.markedRooms = CurrentLevel->GetMarkedRooms();
    snapshot.questionedRooms = CurrentLevel->GetQuestionedRooms();
    snapshot.playerWillDie = playerWillDie;
}

// Only the direction is stored, not the target: RestoreTurn adds it to the player's room. The flag
// and the direction belong together, so both are set before the save is requested.
void GameplayManager::SaveMovementTry(Platform::Vector2 direction) {
    Platform::Log::Info("Movement save");
    if (ContinueSave* snapshot = ContinueSaves()) {
        snapshot->SetIsPlayerMoving(true);
        snapshot->playerMoveDirection = direction;
    }
    RequestSave();
}

void GameplayManager::ClearSaveMovementTry() {
    if (ContinueSave* snapshot = ContinueSaves()) {
        // The old direction stays in the snapshot, which is harmless to a resume because
        // RestoreTurn reads it only when the flag is set.
        snapshot->SetIsPlayerMoving(false);
    }
    RequestSave();
}

void GameplayManager::ClearContinueSave(bool requestWrite) {
    if (ContinueSave* snapshot = ContinueSaves()) {
        snapshot->ClearSave();
    }
    // Or a crash before the next write would offer to resume a level already over.
    if (requestWrite) {
        RequestSave();
    }
}

void GameplayManager::ResumeLevel() {
    const ContinueSave* live = ContinueSaves();
    if (!live || live->LevelID().empty()) {
        return;
    }
    if (CurrentLevel) {
        Platform::Log::Warning("GameplayManager: a level is in play; the saved one is not resumed over it");
        return;
    }
    if (live->playerHealth <= 0) {
        Platform::Log::Warning(Platform::Format(
            "GameplayManager: the saved {0} has a dead player; it is dropped", live->LevelID()));
        ClearContinueSave(true);
        return;
    }
    // The rebuild saves the level on the way, which rewrites the live snapshot.
    const ContinueSave saved = *live;
    // The steps after this one use CurrentLevel, CurrentRoom and the player without checking them,
    // so a failed rebuild must end the resume. The turn comes last, because it may replay a move
    // that has to meet the monsters, items and chase already in place.
    if (!RebuildLevelAndPlayer(saved)) {
        return;
    }
    RestoreInventory(saved);
    RestoreMonsters(saved);
    RestoreRooms(saved);
    RestoreTurn(saved);
    StartRoutineAfterOneFrame([this] {
        // The star and monster counts were assigned directly during the rebuild, so the events
        // that report them are raised here, once everything stands.
        if (GameEventsManager* events = GameEventsManager::Instance()) {
            events->OnPlayerHealthChanged.Raise();
            events->OnTreasureCollected.Raise();
            events->OnNumberOfEnemiesChanged.Raise();
            events->OnForcedGameplayUIReset.Raise();
            events->OnGameplayStateChanged.Raise(GameplayState::PlayerTurn);
        }
        // Kept, not emptied: a pause right after resuming must still find the level on disk.
        SaveLevel();
    });
}

bool GameplayManager::RebuildLevelAndPlayer(const ContinueSave& saved) {
    const LevelsManager* levels = LevelsManager::Instance();
    // A level id the catalogue does not know ends the resume before anything is changed, and the
    // snapshot is kept.
    const auto entry = levels ? levels->LevelsInfo().TryGetLevelByID(saved.LevelID()) : std::nullopt;
    if (!entry) {
        Platform::Log::Warning(Platform::Format("GameplayManager: no level {0} to resume", saved.LevelID()));
        return false;
    }
    // Leftovers of an earlier level are cleared first. The saved playerWillDie is put back only in
    // RestoreTurn, and an empty activeEnemy lets RestoreMonsters hand the role to the chasing
    // monster.
    playerWillDie = false;
    playerWillTakeDamage = false;
    activeEnemy = nullptr;
    currentLevelInfo = *entry;
    numberOfStars = StarsOf(saved, entry->treasuresCount);
    SpawnLevel(currentLevelInfo);
    numberOfEnemies = static_cast<int>(saved.monstersPositions.size());
    if (!CurrentLevel || !player) {
        return false;
    }
    CurrentLevel->InitRoom();
    Room* current = SavedRoom(*CurrentLevel, saved.currentRoomPosition, "the player");
    if (!current) {
        // Nothing can stand without the player's room: the level goes, the result is not recorded.
        Platform::Destroy(player->GetObject());
        Platform::Destroy(*currentSpawnedLevel);
        // With this cleared, the check for a level in play at the top of ResumeLevel does not
        // block a later resume.
        CurrentLevel = nullptr;
        currentLevelInfo = LevelInfo();
        ClearContinueSave(true);
        return false;
    }
    CurrentRoom = *current;
    CurrentLevel->InitOnResume();
    CurrentLevel->CalculateBounds(true);
    if (HealthComponent* health = player->healthComponent.Get()) {
        // A saved 9 with a maximum of 5 gives 5. The value is above zero here, since ResumeLevel
        // has already dropped a snapshot with a dead player.
        health->SetHealth(std::min(saved.playerHealth, health->MaxHealth()));
    }
    if (current->pointPlayerPosition) {
        player->GetObject().SetPosition(current->pointPlayerPosition->Position());
    }
    current->SetVisiting(true);
    // Looked up without SavedRoom: a missing previous room has a fallback, the player's own room,
    // so there is nothing to warn about.
    Room* previous = CurrentLevel->GetRoomOnPosition(saved.previousRoomPosition);
    PreviousRoom = previous ? previous : current;
    return true;
}

void GameplayManager::RestoreInventory(const ContinueSave& saved) {
    PlayerInventoryComponent* inventory = player->Inventory();
    if (!inventory) {
        return;
    }
    for (const ItemCountData& item : saved.inventoryItems) {
        // Treasure entries are the star count, already read into numberOfStars by StarsOf; adding
        // them here would also put them among the carried items.
        if (item.id == ItemIds::TREASURE) {
            continue;
        }
        // One unit at a time, as pickups come; a full stack refuses and ends an edited count there.
        for (int unit = 0; unit < item.count && inventory->AddItem(item.id, 1); ++unit) {
        }
    }
}

// The snapshot holds monster positions but no kinds, so each monster is made from the first enemy
// template. All are put back idle before a chase is restored.
void GameplayManager::RestoreMonsters(const ContinueSave& saved) {
    const GameData* data = gameData();
    if (!data || data->enemies.empty()) {
        return;
    }
    for (const Platform::Vector2 position : saved.monstersPositions) {
        Room* room = SavedRoom(*CurrentLevel, position, "a monster");
        Enemy* monster = room ? room->PutMonster(data->enemies.front()) : nullptr;
        if (monster) {
            monster->ChangeState(Enemy::EnemyState::Idle);
        }
    }
    if (!saved.isInChase) {
        return;
    }
    for (Room* room : CurrentLevel->GetRoomsWithEnemies()) {
        if (GridDirection::SamePosition(room->roomPosition, saved.monsterInChasePosition)) {
            // SetCurrentActiveEnemy gives the role only while nobody has it, which holds here
            // because RebuildLevelAndPlayer cleared it.
            SetCurrentActiveEnemy(room->enemy.Get());
            room->enemy->SetChaseAndStepsLeft(saved.chaseTurn);
            if (Vog::Managers::SoundManager* sound = Vog::Managers::SoundManager::Instance()) {
                sound->PlayAmbient(AudioClipName::Fight, 0);
            }
        }
    }
}

void GameplayManager::RestoreRooms(const ContinueSave& saved) {
    for (const ItemPositionData& item : saved.itemsOnMap) {
        PutItemOnPosition(*CurrentLevel, item.pos, item.id);
    }
    for (const Platform::Vector2 position : saved.visitedRooms) {
        if (Room* room = SavedRoom(*CurrentLevel, position, "a visited room")) {
            room->SetVisited();
        }
    }
    // Both lists go through the same loop, paired with the code MarkRoom takes: 1 for marked
    // rooms, 2 for questioned ones. The pairs hold pointers, so the lists are not copied.
    for (const auto& [positions, mark] :
         {std::pair{&saved.markedRooms, 1}, std::pair{&saved.questionedRooms, 2}}) {
        for (const Platform::Vector2 position : *positions) {
            if (Room* room = SavedRoom(*CurrentLevel, position, "a mark")) {
                room->MarkRoom(mark);
            }
        }
    }
    for (const ClutterPositionData& record : saved.clutterPosition) {
        SpawnClutterById(*CurrentLevel, record);
    }
}

void GameplayManager::RestoreTurn(const ContinueSave& saved) {
    // Whatever state the last level left, the player's turn is entered in full: unlock, save.
    ChangeState(GameplayState::Invalid);
    // This must come before the replay below, because PlayerMove is refused outside PlayerTurn.
    ChangeState(GameplayState::PlayerTurn);
    // Before the replay, which may decide the death itself (a monster ahead while chased) and must
    // not have that decision overwritten.
    playerWillDie = saved.playerWillDie;
    if (saved.IsPlayerMoving()) {
        // From room (2, 3) with direction (1, 0) the target is (3, 3). If the level has no room
        // there, the move is dropped and the player keeps the turn.
        const Platform::Vector2 target = CurrentRoom->roomPosition + saved.playerMoveDirection;
        if (CurrentLevel->GetRoomOnPosition(target)) {
            // Set before the state changes, so the move that begins with PlayerMove already has
            // its direction.
            NextMoveDirection = saved.playerMoveDirection;
            ChangeState(GameplayState::PlayerMove);
        } else {
            Platform::Log::Warning(
                Platform::Format("Resume: the interrupted move leads to no room ({0}); not replayed",
                                 GridDirection::Text(target)));
        }
    }
    // ToggleMapView opens a closed map, so it may be called here only when the map is open.
    if (mapViewOpened) {
        ToggleMapView();
    }
}
