/*
 * Fills a level's rooms and answers questions about them. InitRoom has to run first, since it
 * builds the position map and finds the start and end rooms that the later steps use. A fresh
 * level then goes through InitEverything, which places doors, monsters, items, treasures and
 * clutter; a resumed one goes through InitOnResume, which sets up doors and lets each room restore
 * itself. Queries mostly filter the `rooms` list and keep its order, while questions about a
 * single position go to the map.
 */
#include "game/level/Level.h"

#include "game/GameData.h"
#include "game/characters/Enemy.h"
#include "game/items/ItemTemplates.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathSeeker.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Object.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Empty references are skipped here, so tests and callers deal with live rooms alone. The returned
// pointers own nothing.
template <class Test> std::vector<Room*> Level::RoomsWhere(Test test) const {
    std::vector<Room*> found;
    for (const auto& room : rooms) {
        if (room && test(*room)) {
            found.push_back(room.Get());
        }
    }
    return found;
}

template <class Test> std::vector<Platform::Vector2> Level::PositionsWhere(Test test) const {
    std::vector<Platform::Vector2> positions;
    for (const Room* room : RoomsWhere(test)) {
        positions.push_back(room->roomPosition);
    }
    return positions;
}

// The start and end rooms are not cleared first: if no room carries the flag, the earlier value
// stays.
void Level::InitRoom() {
    roomDictionary.clear();
    for (const auto& room : rooms) {
        if (!room) {
            continue;
        }
        // The later room wins: a repeated position replaces the earlier map entry, and of several
        // rooms flagged as start or end the last one is kept.
        roomDictionary[room->roomPosition] = room;
        if (room->startingRoom) {
            startingRoom = room;
        }
        if (room->endingRoom) {
            endingRoom = room;
        }
    }
    startingAndEndingRooms = {startingRoom, endingRoom};
}

// Forced rooms come on top of the random count: `monsters` at 3 with 2 forced rooms gives 5. This
// is the number planned; fewer are placed if the candidates run out.
int Level::MonstersDealt() const {
    return monsters +
           static_cast<int>(RoomsWhere([](const Room& room) { return room.forceMonsterHere; }).size());
}

void Level::InitEverything() {
    if (!startingRoom || !endingRoom) {
        Platform::Log::Error(
            Platform::Format("{0}: the level needs a start room and an end room", GetObject().Name()));
        return;
    }
    // The order matters: InitEnemies reads the safe path to keep random monsters off it, and the
    // item and treasure steps read which rooms hold monsters by then.
    InitDoors();
    InitSafePath();
    InitEnemies();
    InitItems();
    InitTreasures();
    InitClutter();
    // Raised after all placing, so listeners find the start room and its surroundings already
    // filled.
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerEnterRoom.Raise(*startingRoom);
    }
}

// Makes SAFE_PATH_TRIES searches, keeps the walks that are short enough and picks one of them at
// random. The limit is one and a half times width plus height, in whole numbers: bounds 4 wide and
// 3 high allow 7 + 7 / 2 = 10 rooms.
void Level::InitSafePath() {
    const LevelBounds limits = GetLevelBounds();
    const int width = static_cast<int>(std::abs(limits.minX - limits.maxX));
    const int height = static_cast<int>(std::abs(limits.minY - limits.maxY));
    const std::size_t lengthLimit = static_cast<std::size_t>((width + height) + (width + height) / 2);
    std::vector<std::vector<Room*>> walks;
    PathSeeker seeker;
    for (int attempt = 0; attempt < SAFE_PATH_TRIES; ++attempt) {
        if (auto walk = GetSafePathRooms(seeker); walk && walk->size() <= lengthLimit) {
            walks.push_back(std::move(*walk));
        }
    }
    // Leaves the path unset when no walk qualified, even if an earlier call had found one;
    // InitEnemies then excludes no path rooms.
    safePath.reset();
    if (!walks.empty()) {
        const std::vector<Room*>& chosen = Platform::Random::Pick(walks);
        safePath.emplace(chosen.begin(), chosen.end());
    }
}

// Forced rooms get their monster whatever the exclusions say. The exclusions limit the random ones
// alone, keeping them out of the start room, its neighbours, the safe path, the end room and the
// forced rooms themselves.
void Level::InitEnemies() {
    std::vector<Room*> chosen = RoomsWhere([](const Room& room) { return room.forceMonsterHere; });
    std::vector<Room*> excluded = GetRoomsNearStartRoom(*startingRoom);
    for (const auto& room : safePath.value_or(std::vector<Platform::Ref<Room>>{})) {
        excluded.push_back(room.Get());
    }
    excluded.insert(excluded.end(), chosen.begin(), chosen.end());
    excluded.push_back(endingRoom.Get());
    std::vector<Room*> candidates = RoomsExcept(excluded);
    const std::vector<Room*> random = TakeRandomCandidates(candidates, monsters, "monsters");
    chosen.insert(chosen.end(), random.begin(), random.end());
    const GameData* data = GameplayManager::gameData();
    GameplayManager* gameplay = GameplayManager::Instance();
    for (Room* room : chosen) {
        Enemy* monster = data ? room->PutMonster(data->GetRandomEnemy()) : nullptr;
        // A room that got no monster must not reach EnemySpawned, or the gameplay manager would be
        // told of an enemy that isn't there.
        if (!monster) {
            continue;
        }
        if (monster->CurrentState() != Enemy::EnemyState::Idle) {
            monster->ChangeState(Enemy::EnemyState::Idle);
        }
        if (gameplay) {
            gameplay->EnemySpawned();
        }
    }
}

void Level::InitItems() {
    std::vector<Room*> excluded = MonsterAndEndRooms();
    // A second item would hide the forced one from the room, though its pickup still lay there.
    const std::vector<Room*> withForcedItems = RoomsWhere([](const Room& room) { return room.IsItemHere(); });
    excluded.insert(excluded.end(), withForcedItems.begin(), withForcedItems.end());
    std::vector<Room*> candidates = RoomsExcept(excluded);
    const std::vector<Room*> chosen =
        TakeRandomCandidates(candidates, static_cast<int>(itemsToSpawn.size()), "items");
    const GameData* data = GameplayManager::gameData();
    // Room and item are paired by index. The loop is bounded by `chosen`, which is shorter than
    // `itemsToSpawn` when rooms run out: 3 items and 2 rooms leave the third item unplaced.
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        Room* room = chosen[index];
        const std::string& itemId = itemsToSpawn[index];
        const auto pickup =
            data ? ItemTemplates::FindTemplateOfItem(*data, data->items, itemId) : std::nullopt;
        // Missing game data takes this branch too. The room picked for the item stays without one,
        // and the later pairs are not shifted.
        if (!pickup) {
            Platform::Log::Error(Platform::Format(
                "{0}: itemsToSpawn: no template of GameData.items holds {1}", GetObject().Name(), itemId));
            continue;
        }
        room->PutItem(*pickup);
    }
}

// Forced rooms count towards the total: 3 wanted with 1 forced leaves 2 random ones. If more are
// forced than wanted, the difference is negative and no random room is taken, but the forced rooms
// still get theirs. Rooms that hold an item remain candidates.
void Level::InitTreasures() {
    std::vector<Room*> chosen = RoomsWhere([](const Room& room) { return room.forceTreasureHere; });
    std::vector<Room*> excluded = MonsterAndEndRooms();
    excluded.insert(excluded.end(), chosen.begin(), chosen.end());
    std::vector<Room*> candidates = RoomsExcept(excluded);
    const std::vector<Room*> random =
        TakeRandomCandidates(candidates, TreasuresCount() - static_cast<int>(chosen.size()), "treasures");
    chosen.insert(chosen.end(), random.begin(), random.end());
    const GameData* data = GameplayManager::gameData();
    for (Room* room : chosen) {
        if (data) {
            room->PutTreasure(data->treasure);
        }
    }
}

// Either manager missing, or a level ID the levels table doesn't list, gives
// UNLISTED_LEVEL_TREASURES.
int Level::TreasuresCount() const {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    const LevelsManager* levels = LevelsManager::InstanceIfPresent();
    const auto entry = gameplay && levels
                           ? levels->LevelsInfo().TryGetLevelByID(gameplay->CurrentLevelInfo().levelID)
                           : std::nullopt;
    return entry ? entry->treasuresCount : UNLISTED_LEVEL_TREASURES;
}

void Level::InitClutter() {
    const GameData* data = GameplayManager::gameData();
    if (disableSpawningClutter || !data) {
        return;
    }
    // A copy, because each draw is erased from it and the game data must keep its list. Rooms are
    // served in list order until the pool is empty, so 3 templates and 10 rooms decorate the first
    // 3 places. An empty place in `rooms` uses up a draw as well.
    std::vector<std::string> pool = data->clutters;
    for (const auto& room : rooms) {
        if (pool.empty()) {
            return;
        }
        const auto at = pool.begin() + static_cast<std::ptrdiff_t>(Platform::Random::PickIndex(pool.size()));
        if (room) {
            room->SpawnClutter(*at);
        }
        pool.erase(at);
    }
}

std::vector<ClutterPositionData> Level::GetClutters() const {
    std::vector<ClutterPositionData> clutters;
    // With spawning disabled the result is empty, whatever the rooms hold.
    if (disableSpawningClutter) {
        return clutters;
    }
    for (const auto& room : rooms) {
        if (room && room->IsClutterItemHere() && room->ClutterObj()) {
            clutters.push_back({room->ClutterObj()->id, room->roomPosition});
        }
    }
    return clutters;
}

// For a single search; InitSafePath passes one seeker through all its attempts instead.
std::optional<std::vector<Room*>> Level::GetSafePathRooms() const {
    PathSeeker seeker;
    return GetSafePathRooms(seeker);
}

std::optional<std::vector<Room*>> Level::GetSafePathRooms(PathSeeker& seeker) const {
    return seeker.TryFindAPath(startingRoom.Get(), endingRoom.Get(), rooms);
}

// Compares addresses, so duplicates and nulls in `excluded` change nothing, and callers can append
// to that list freely. The cost is the number of rooms times the length of `excluded`.
std::vector<Room*> Level::RoomsExcept(const std::vector<Room*>& excluded) const {
    return RoomsWhere([&excluded](const Room& room) {
        return std::find(excluded.begin(), excluded.end(), &room) == excluded.end();
    });
}

std::vector<Room*> Level::MonsterAndEndRooms() const {
    std::vector<Room*> kept = GetRoomsWithEnemies();
    kept.push_back(startingRoom.Get());
    kept.push_back(endingRoom.Get());
    return kept;
}

// Moves rooms out of `candidates` into the result, so no entry is taken twice. A count of 0 or
// less returns an empty list without an error. Asking for 5 of 3 candidates logs one error and
// returns 3 rooms, so callers must go by the size of the result, not by the count they asked for.
std::vector<Room*> Level::TakeRandomCandidates(std::vector<Room*>& candidates, int count,
                                               std::string_view what) const {
    std::vector<Room*> taken;
    for (int left = count; left > 0; --left) {
        if (candidates.empty()) {
            Platform::Log::Error(Platform::Format("{0}: too few rooms left for its {1}; placing stops here",
                                                  GetObject().Name(), what));
            break;
        }
        const auto at =
            candidates.begin() + static_cast<std::ptrdiff_t>(Platform::Random::PickIndex(candidates.size()));
        taken.push_back(*at);
        candidates.erase(at);
    }
    return taken;
}

// Computes nothing itself: it makes the start room the current one through the gameplay manager,
// and on a resume leaves the current room alone.
void Level::CalculateBounds(bool onResume) {
    if (onResume || !startingRoom) {
        return;
    }
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->ChangeRoom(*startingRoom);
    }
}

void Level::InitDoors() {
    ForEachRoomWithNeighbours([](Room& room, bool left, bool right, bool up, bool down) {
        room.InitializeRoom(left, right, up, down);
    });
}

// Unlike InitDoors, this calls InitializeDoors and then ResumeInit on each room. No random placing
// runs, so nothing new is dealt into a resumed level.
void Level::InitOnResume() {
    ForEachRoomWithNeighbours([](Room& room, bool left, bool right, bool up, bool down) {
        room.InitializeDoors(left, right, up, down);
        room.ResumeInit();
    });
}

// The flags go out as left, right, up, down, which is not the order of GridDirection::ALL. They
// are four plain bools, so the compiler won't notice a visitor that takes them in another order.
template <class Visit> void Level::ForEachRoomWithNeighbours(Visit visit) {
    for (const auto& room : rooms) {
        if (!room) {
            continue;
        }
        const Platform::Vector2 at = room->roomPosition;
        visit(*room, IsRoomOnPosition(at + GridDirection::LEFT), IsRoomOnPosition(at + GridDirection::RIGHT),
              IsRoomOnPosition(at + GridDirection::UP), IsRoomOnPosition(at + GridDirection::DOWN));
    }
}

bool Level::IsRoomOnPosition(Platform::Vector2 position) const {
    return GetRoomOnPosition(position) != nullptr;
}

// Finds a room by exact equality of both coordinates, and finds nothing until InitRoom has filled
// the map.
Room* Level::GetRoomOnPosition(Platform::Vector2 position) const {
    const auto found = roomDictionary.find(position);
    return found == roomDictionary.end() ? nullptr : found->second.Get();
}

// Goes through the list with a tolerance instead of asking the map. The result follows the order
// of `rooms`, not that of the directions, and two rooms sharing a neighbouring position would both
// be in it.
std::vector<Room*> Level::GetRoomsAround(const Room& room) const {
    std::vector<Room*> around;
    for (const auto& candidate : rooms) {
        if (!candidate || candidate.Get() == &room) {
            continue;
        }
        const bool adjacent = std::any_of(
            std::begin(GridDirection::ALL), std::end(GridDirection::ALL), [&](Platform::Vector2 direction) {
                return GridDirection::SamePosition(candidate->roomPosition, room.roomPosition + direction);
            });
        if (adjacent) {
            around.push_back(candidate.Get());
        }
    }
    return around;
}

// The start room itself comes first, so a caller that excludes this list covers both the start and
// the rooms one step away.
std::vector<Room*> Level::GetRoomsNearStartRoom(Room& startRoom) const {
    std::vector<Room*> near = GetRoomsAround(startRoom);
    near.insert(near.begin(), &startRoom);
    return near;
}

// The number counts neighbouring rooms with an enemy, from 0 to 4, and leaves out the room's own
// monster. With two such neighbours, a monster's room gives 2 and `monster`, and a room without
// one gives 2 and `danger`. A null room is logged and reads as 0 and `safe`.
std::pair<int, RoomStatus> Level::GetRoomInfo(const Room* room) const {
    if (!room) {
        Platform::Log::Error("null room here");
        return {0, RoomStatus::safe};
    }
    const auto number = static_cast<int>(std::count_if(
        std::begin(GridDirection::ALL), std::end(GridDirection::ALL), [&](Platform::Vector2 direction) {
            const Room* neighbour = GetRoomOnPosition(room->roomPosition + direction);
            return neighbour && neighbour->IsEnemyHere();
        }));
    if (room->IsEnemyHere()) {
        return {number, RoomStatus::monster};
    }
    return {number, number > 0 ? RoomStatus::danger : RoomStatus::safe};
}

std::vector<Room*> Level::GetRoomsWithEnemies() const {
    return RoomsWhere([](const Room& room) { return room.IsEnemyHere(); });
}

std::vector<Enemy*> Level::GetEnemies() const {
    std::vector<Enemy*> enemies;
    for (Room* room : GetRoomsWithEnemies()) {
        enemies.push_back(room->enemy.Get());
    }
    return enemies;
}

// A room with just a treasure counts here too.
std::vector<Room*> Level::GetRoomsWithItems() const {
    return RoomsWhere([](const Room& room) { return room.IsItemHere() || room.IsTreasureHere(); });
}

std::vector<Platform::Vector2> Level::GetVisitedRoomsPositions() const {
    return PositionsWhere([](const Room& room) { return room.state == RoomState::Visited; });
}

std::vector<Platform::Vector2> Level::GetMarkedRooms() const {
    return PositionsWithMark(1);
}

std::vector<Platform::Vector2> Level::GetQuestionedRooms() const {
    return PositionsWithMark(2);
}

// GetMarkedRooms passes 1 and GetQuestionedRooms passes 2, so both must follow if the rooms' mark
// indexes are ever reordered.
std::vector<Platform::Vector2> Level::PositionsWithMark(int markIndex) const {
    return PositionsWhere([markIndex](const Room& room) { return room.CurrentMarkIndex() == markIndex; });
}

void Level::SetMapViewOverlayActiveOnAllRooms(bool active) {
    for (const auto& room : rooms) {
        if (room) {
            room->SetMapViewOverlayActive(active);
        }
    }
}

// Candidates are rooms without an enemy, other than the start, the end and the current room. If at
// least one of them holds a treasure, the pick is made among those alone. With no gameplay manager
// no current room is excluded. Callers must expect null, which is returned with an error when no
// candidate is left.
Room* Level::GetRandomSafeRoomWithTreasureOrOther() const {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    const Room* current = gameplay ? gameplay->CurrentRoom.Get() : nullptr;
    std::vector<Room*> candidates;
    for (const auto& room : rooms) {
        if (room && !room->IsEnemyHere() && room != startingRoom && room != endingRoom &&
            room.Get() != current) {
            candidates.push_back(room.Get());
        }
    }
    std::vector<Room*> withTreasure;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(withTreasure),
                 [](const Room* room) { return room->IsTreasureHere(); });
    const std::vector<Room*>& chosen = withTreasure.empty() ? candidates : withTreasure;
    if (chosen.empty()) {
        Platform::Log::Error(Platform::Format("{0}: no room to teleport to", GetObject().Name()));
        return nullptr;
    }
    return Platform::Random::Pick(chosen);
}

// The bounds start from the defaults of LevelBounds and widen with each room, so a level without
// rooms returns those defaults. They enclose the positions themselves, not the area of the rooms.
template <class PositionOf> LevelBounds Level::BoundsOver(PositionOf positionOf) const {
    LevelBounds bounds;
    for (const auto& room : rooms) {
        if (!room) {
            continue;
        }
        const Platform::Vector2 at = positionOf(*room);
        bounds.minX = std::min(bounds.minX, at.x);
        bounds.minY = std::min(bounds.minY, at.y);
        bounds.maxX = std::max(bounds.maxX, at.x);
        bounds.maxY = std::max(bounds.maxY, at.y);
    }
    return bounds;
}

LevelBounds Level::GetWorldLevelBounds() const {
    return BoundsOver([](const Room& room) { return room.GetObject().Position().XY(); });
}

LevelBounds Level::GetLevelBounds() const {
    return BoundsOver([](const Room& room) { return room.roomPosition; });
}

// Covers whole room squares, where GetWorldLevelBounds stops at the room positions. With a
// RoomSize of 4 and rooms at x 0 and 4, it spans -2 to 6 instead of 0 to 4.
Platform::WorldRect Level::GetWorldGridRect() const {
    // Empty until the first room sets it; starting from a fixed rectangle would stretch the result
    // to include that one. With no rooms, a default rectangle is returned.
    std::optional<Platform::WorldRect> grid;
    const Platform::Vector2 half{RoomSize() / 2, RoomSize() / 2};
    for (const auto& room : rooms) {
        if (!room) {
            continue;
        }
        const Platform::Vector2 at = room->GetObject().Position().XY();
        const Platform::WorldRect square{at - half, at + half};
        grid = grid ? Platform::WorldRect{{std::min(grid->min.x, square.min.x), std::min(grid->min.y, square.min.y)},
                                          {std::max(grid->max.x, square.max.x), std::max(grid->max.y, square.max.y)}}
                    : square;
    }
    return grid.value_or(Platform::WorldRect{});
}
