#pragma once
// Level: the root of a level in play. It owns the rooms in authored order, finds them by grid
// position, and answers what the player senses in a room: how many monsters wait next door.

#include "framework/managers/ComponentWrapper.h"
#include "game/level/ClutterObject.h"
#include "game/level/GridDirection.h"
#include "game/level/PathSeeker.h"
#include "game/level/Room.h"
#include "game/level/RoomEnums.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldRect.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Enemy;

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
    // Item ids, each placed in a random room of its own.
    std::vector<std::string> itemsToSpawn;
    bool disableSpawningClutter = false;
    // Exactly [start room, end room] once InitRoom has run.
    std::vector<Platform::Ref<Room>> startingAndEndingRooms;
    // A walk from the start room to the end room with no monster dealt on it (a room may stand twice);
    // none when no walk short enough was found.
    std::optional<std::vector<Platform::Ref<Room>>> safePath;

    int Monsters() const { return monsters; }
    // The random monsters and the forced ones: how many a fresh deal puts in the level.
    int MonstersDealt() const;
    Room* StartingRoom() const { return startingRoom.Get(); }
    Room* EndingRoom() const { return endingRoom.Get(); }

    // Builds the position map and finds the start and end rooms; the last room flagged wins.
    void InitRoom();
    // The set-up of a fresh level, then the announcement that the player stands in the start room.
    void InitEverything();
    // The door set-up of a fresh level: every room learns on which sides it has a neighbour.
    void InitDoors();
    // A resumed level's set-up: the doors, every room unseen, nothing placed.
    void InitOnResume();
    void InitSafePath();
    // The forced monsters, then `monsters` more off the safe path and away from the start room.
    void InitEnemies();
    void InitItems();
    // The forced treasures, then random ones until the level holds TreasuresCount.
    void InitTreasures();
    // One clutter template per room, in room order, until the templates are used up.
    void InitClutter();
    // The catalogue's treasure count of the level in play; 3 for a level the catalogue does not know.
    int TreasuresCount() const;
    // Run once after set-up; a fresh start hands the start room to the turn logic as the current room.
    // The bounds themselves are computed when asked for: rooms never move.
    void CalculateBounds(bool onResume);

    bool IsRoomOnPosition(Platform::Vector2 position) const;
    Room* GetRoomOnPosition(Platform::Vector2 position) const;
    // Up to four rooms, in room-list order, never `room` itself.
    std::vector<Room*> GetRoomsAround(const Room& room) const;
    // One walk from the start room to an end room, or none.
    std::optional<std::vector<Room*>> GetSafePathRooms() const;
    // The start room, then its neighbours in room-list order.
    std::vector<Room*> GetRoomsNearStartRoom(Room& startRoom) const;
    // (monsters next door, what the player senses); diagonals do not count.
    std::pair<int, RoomStatus> GetRoomInfo(const Room* room) const;
    // The decorated rooms, for the saved level; empty when the level spawns no clutter.
    std::vector<ClutterPositionData> GetClutters() const;
    // Within the frame a monster is destroyed its room still counts.
    std::vector<Room*> GetRoomsWithEnemies() const;
    std::vector<Enemy*> GetEnemies() const;
    // Rooms holding an item or a treasure.
    std::vector<Room*> GetRoomsWithItems() const;
    std::vector<Platform::Vector2> GetVisitedRoomsPositions() const;
    // Rooms with mark 1 (monster tag) and mark 2 (question mark), in room-list order.
    std::vector<Platform::Vector2> GetMarkedRooms() const;
    std::vector<Platform::Vector2> GetQuestionedRooms() const;
    void SetMapViewOverlayActiveOnAllRooms(bool active);
    // Where the flute takes the player: a random room without a monster, other than the start, the
    // end and the current room, one holding a treasure if any does. None, with an error, when there
    // is no such room.
    Room* GetRandomSafeRoomWithTreasureOrOther() const;
    // Both start from the origin, so it always lies inside.
    LevelBounds GetWorldLevelBounds() const;
    LevelBounds GetLevelBounds() const;
    // World; the squares of every room, each a room step wide about its centre: what the map shows.
    // Empty without rooms.
    Platform::WorldRect GetWorldGridRect() const;

    static constexpr int UNLISTED_LEVEL_TREASURES = 3;
    // Tries before the level gives up on a safe path, and what a walk may be longer than the level.
    static constexpr int SAFE_PATH_TRIES = 20;

private:
    // One walk with a seeker that may already know the rooms.
    std::optional<std::vector<Room*>> GetSafePathRooms(PathSeeker& seeker) const;
    // visit(room, left, right, up, down): whether a neighbour lies on each side.
    template <class Visit> void ForEachRoomWithNeighbours(Visit visit);
    template <class PositionOf> LevelBounds BoundsOver(PositionOf positionOf) const;
    // The rooms that pass `test`, in list order.
    template <class Test> std::vector<Room*> RoomsWhere(Test test) const;
    template <class Test> std::vector<Platform::Vector2> PositionsWhere(Test test) const;
    // The rooms in list order, less every room of `excluded`.
    std::vector<Room*> RoomsExcept(const std::vector<Room*>& excluded) const;
    // The rooms holding a monster, and the start and end rooms: no random item or treasure goes there.
    std::vector<Room*> MonsterAndEndRooms() const;
    // `count` random rooms of `candidates`, each taken out of the list as it is drawn; fewer (with an
    // error naming `what`) when the content gave too few rooms.
    std::vector<Room*> TakeRandomCandidates(std::vector<Room*>& candidates, int count,
                                            std::string_view what) const;
    std::vector<Platform::Vector2> PositionsWithMark(int markIndex) const;

    Platform::Ref<Room> startingRoom;
    Platform::Ref<Room> endingRoom;
};
