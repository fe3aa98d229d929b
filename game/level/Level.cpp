#include "game/level/Level.h"

#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Object.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

#include <algorithm>
#include <iterator>

void Level::InitRoom() {
    roomDictionary.clear();
    for (const auto& room : rooms) {
        if (!room) {
            continue;
        }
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

void Level::InitEverything() {
    InitDoors();
    if (!startingRoom) {
        Platform::Log::Error(Platform::Format("{0}: the level has no start room", GetObject().Name()));
        return;
    }
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerEnterRoom.Raise(*startingRoom);
    }
}

void Level::CalculateBounds(bool onResume) {
    if (onResume || !startingRoom) {
        return;
    }
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->ChangeRoom(*startingRoom);
    }
}

void Level::InitDoors() {
    for (const auto& room : rooms) {
        if (!room) {
            continue;
        }
        const Platform::Vector2 at = room->roomPosition;
        room->InitializeRoom(
            IsRoomOnPosition(at + GridDirection::LEFT), IsRoomOnPosition(at + GridDirection::RIGHT),
            IsRoomOnPosition(at + GridDirection::UP), IsRoomOnPosition(at + GridDirection::DOWN));
    }
}

bool Level::IsRoomOnPosition(Platform::Vector2 position) const {
    return GetRoomOnPosition(position) != nullptr;
}

Room* Level::GetRoomOnPosition(Platform::Vector2 position) const {
    const auto found = roomDictionary.find(position);
    return found == roomDictionary.end() ? nullptr : found->second.Get();
}

std::vector<Room*> Level::GetRoomsAround(const Room& room) const {
    std::vector<Room*> around;
    for (const auto& candidate : rooms) {
        if (!candidate || candidate.Get() == &room) {
            continue;
        }
        const bool adjacent = std::ranges::any_of(GridDirection::ALL, [&](Platform::Vector2 direction) {
            return GridDirection::SamePosition(candidate->roomPosition, room.roomPosition + direction);
        });
        if (adjacent) {
            around.push_back(candidate.Get());
        }
    }
    return around;
}

std::vector<Room*> Level::GetRoomsNearStartRoom(Room& startRoom) const {
    std::vector<Room*> near = GetRoomsAround(startRoom);
    near.insert(near.begin(), &startRoom);
    return near;
}

std::pair<int, RoomStatus> Level::GetRoomInfo(const Room* room) const {
    if (!room) {
        Platform::Log::Error("null room here");
        return {0, RoomStatus::safe};
    }
    const auto number =
        static_cast<int>(std::ranges::count_if(GridDirection::ALL, [&](Platform::Vector2 direction) {
            const Room* neighbour = GetRoomOnPosition(room->roomPosition + direction);
            return neighbour && neighbour->IsEnemyHere();
        }));
    if (room->IsEnemyHere()) {
        return {number, RoomStatus::monster};
    }
    return {number, number > 0 ? RoomStatus::danger : RoomStatus::safe};
}

std::vector<Room*> Level::GetRoomsWithEnemies() const {
    std::vector<Room*> withEnemies;
    for (const auto& room : rooms) {
        if (room && room->IsEnemyHere()) {
            withEnemies.push_back(room.Get());
        }
    }
    return withEnemies;
}

std::vector<Platform::Vector2> Level::GetVisitedRoomsPositions() const {
    std::vector<Platform::Vector2> visited;
    for (const auto& room : rooms) {
        if (room && room->state == RoomState::Visited) {
            visited.push_back(room->roomPosition);
        }
    }
    return visited;
}

Room* Level::GetRandomSafeRoomWithTreasureOrOther() const {
    const GameplayManager* gameplay = GameplayManager::Prepared() ? GameplayManager::Instance() : nullptr;
    const Room* current = gameplay ? gameplay->CurrentRoom.Get() : nullptr;
    std::vector<Room*> candidates;
    for (const auto& room : rooms) {
        if (room && !room->IsEnemyHere() && room != startingRoom && room != endingRoom &&
            room.Get() != current) {
            candidates.push_back(room.Get());
        }
    }
    std::vector<Room*> withTreasure;
    std::ranges::copy_if(candidates, std::back_inserter(withTreasure),
                         [](const Room* room) { return room->IsTreasureHere(); });
    const std::vector<Room*>& chosen = withTreasure.empty() ? candidates : withTreasure;
    if (chosen.empty()) {
        Platform::Log::Error(Platform::Format("{0}: no room to teleport to", GetObject().Name()));
        return nullptr;
    }
    return Platform::Random::Pick(chosen);
}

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
