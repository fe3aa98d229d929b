#pragma once
// PathSeeker: a biased random walk over the room grid from the start room to an end room. The level
// keeps such a walk as its safe path; the walk leans toward the end room but is not the shortest route.

#include "game/level/GridIndex.h"
#include "game/level/Room.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class PathSeeker {
public:
    // A weighted random choice among rooms: each room owns a slice of (0, totalSum] as wide as its weight.
    class RoomRandomSelector {
    public:
        struct ItemRange {
            Platform::Vector2 range; // x = lower bound (excluded), y = upper bound (included)
            Platform::Ref<Room> room;
        };

        std::vector<ItemRange> randRangeItems;
        float totalSum = 0;

        void AddRoom(Room& room, float chance);
        // The room of the first slice with lower < randomNumber <= upper, or none.
        Room* RetrieveRoom(float randomNumber) const;
    };

    // A sound layout needs at most about twice as many steps as it has rooms: every step out of a room
    // with two or more neighbours enters a new room, and only dead ends force a step back. Twice that
    // again leaves room to spare, so only a walk that can never finish (two rooms that only see each
    // other, away from every end room) reaches the cap.
    static constexpr std::size_t STEP_CAP_PER_ROOM = 4;
    static constexpr std::size_t STEP_CAP_SLACK = 4;
    static constexpr std::size_t StepCap(std::size_t roomCount) {
        return STEP_CAP_PER_ROOM * roomCount + STEP_CAP_SLACK;
    }

    // The walk so far, starting with the start room; a room backed out of a dead end stands twice.
    std::vector<Platform::Ref<Room>> roomsVisited;
    // Unit vector from the start room's grid position to the end room's; zero when they coincide.
    Platform::Vector2 direction;
    // The rooms the walk may use, in the level's order. Their positions are indexed as the list is
    // handed over, so a step looks at the four places around it, not at every room; the same list
    // handed over again keeps its index, so the level's twenty walks index the rooms once. A room's
    // neighbours are looked up the first time a walk stands in it and kept for the later steps there.
    class WalkableRooms {
    public:
        WalkableRooms& operator=(const std::vector<Platform::Ref<Room>>& list);
        const std::vector<Platform::Ref<Room>>& List() const { return rooms; }
        bool Empty() const { return rooms.empty(); }
        // The rooms next to `room`'s position in one of the four directions, in list order.
        std::vector<Room*> Around(const Room& room) const;

    private:
        // The places next to the room at `place`, looked up on the first call.
        const std::vector<std::size_t>& NeighboursOf(std::size_t place) const;

        std::vector<Platform::Ref<Room>> rooms;
        GridIndex index;
        std::unordered_map<const Room*, std::size_t> placeOf;
        mutable std::vector<std::optional<std::vector<std::size_t>>> neighbours;
    };
    WalkableRooms levelRooms;

    // Walks from `start` until it enters a room flagged as an end room; `end` only sets the direction.
    // The walk (a copy of roomsVisited) on success, none when the walk is stuck, gives up at the step
    // cap or is handed no start room, no end room or no rooms. `afterLooking`, when given, hears the
    // outcome of every call exactly once, false included.
    std::optional<std::vector<Room*>> TryFindAPath(Room* start, Room* end,
                                                   const std::vector<Platform::Ref<Room>>& rooms,
                                                   const std::function<void(bool)>& afterLooking = {});

    // The last room of the walk, or none before a walk has started.
    Room* CurrentRoom() const;
    // One step: draws the next room without entering it; none when the walk is stuck.
    Room* TryToGoNextRoom();
    // The rooms next to the current one, in levelRooms order; none when there is not one.
    std::optional<std::vector<Room*>> TryGetRoomsWhereSeekerCouldGo() const;
    // The candidates of the next step with their weights, before the draw; none when the walk is stuck.
    std::optional<RoomRandomSelector> TryWeighNextRooms() const;

    // Lengths above 1e-5 are divided out; anything shorter gives the zero vector.
    static Platform::Vector2 Unit(Platform::Vector2 vector);

private:
    std::optional<std::vector<Room*>> Outcome(bool found,
                                              const std::function<void(bool)>& afterLooking) const;
};
