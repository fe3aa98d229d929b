#pragma once
// Level: the root of a level in play. It owns the rooms in authored order, finds them by grid
// position, and answers what the player senses in a room: how many monsters wait next door.

#include "framework/managers/ComponentWrapper.h"
#include "game/level/GridDirection.h"
#include "game/level/Room.h"
#include "game/level/RoomEnums.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <map>
#include <utility>
#include <vector>

struct LevelBounds {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    bool operator==(const LevelBounds&) const = default;
};

class Level : public Vog::Managers::ComponentWrapper {
public:
    // World units between neighbouring rooms; level art is laid out on this step.
    static constexpr float roomSize = 5.25f;
    static constexpr float RoomSize() { return roomSize; }

    // Authored order: every search and every random candidate list follows it.
    std::vector<Platform::Ref<Room>> rooms;
    std::map<Platform::Vector2, Platform::Ref<Room>, GridPositionLess> roomDictionary;
    int monsters = 2;
    bool disableSpawningClutter = false;
    // Exactly [start room, end room] once InitRoom has run.
    std::vector<Platform::Ref<Room>> startingAndEndingRooms;

    int Monsters() const { return monsters; }
    Room* StartingRoom() const { return startingRoom.Get(); }
    Room* EndingRoom() const { return endingRoom.Get(); }

    // Builds the position map and finds the start and end rooms; the last room flagged wins.
    void InitRoom();
    // The set-up of a fresh level, then the announcement that the player stands in the start room.
    void InitEverything();
    // The door set-up of a fresh level: every room learns on which sides it has a neighbour.
    void InitDoors();
    // Run once after set-up; a fresh start hands the start room to the turn logic as the current room.
    // The bounds themselves are computed when asked for: rooms never move.
    void CalculateBounds(bool onResume);

    bool IsRoomOnPosition(Platform::Vector2 position) const;
    Room* GetRoomOnPosition(Platform::Vector2 position) const;
    // Up to four rooms, in room-list order, never `room` itself.
    std::vector<Room*> GetRoomsAround(const Room& room) const;
    // The start room, then its neighbours in room-list order.
    std::vector<Room*> GetRoomsNearStartRoom(Room& startRoom) const;
    // (monsters next door, what the player senses); diagonals do not count.
    std::pair<int, RoomStatus> GetRoomInfo(const Room* room) const;
    // Within the frame a monster is destroyed its room still counts.
    std::vector<Room*> GetRoomsWithEnemies() const;
    std::vector<Platform::Vector2> GetVisitedRoomsPositions() const;
    // Where the flute takes the player: a random room without a monster, other than the start, the
    // end and the current room, one holding a treasure if any does. None, with an error, when there
    // is no such room.
    Room* GetRandomSafeRoomWithTreasureOrOther() const;
    // Both start from the origin, so it always lies inside.
    LevelBounds GetWorldLevelBounds() const;
    LevelBounds GetLevelBounds() const;

private:
    template <class PositionOf> LevelBounds BoundsOver(PositionOf positionOf) const;

    Platform::Ref<Room> startingRoom;
    Platform::Ref<Room> endingRoom;
};
