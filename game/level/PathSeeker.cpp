/*
 * Finds a way from a start room to an end room by a weighted random walk over neighbouring rooms.
 * TryFindAPath resets the walk, fixes the direction and then repeats one step: collect the
 * neighbours, drop visited ones, weigh the rest, draw one. The steps share roomsVisited, direction
 * and levelRooms, so the step methods mean something only after TryFindAPath has set these. Every
 * way out of TryFindAPath goes through Outcome.
 */
#include "game/level/PathSeeker.h"

#include "game/level/GridDirection.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float UNIT_MIN_LENGTH = 1e-5f;
// A step straight toward the end room weighs this much, a right angle half, straight away nothing.
constexpr float STRAIGHT_STEP_WEIGHT = 180;

float Dot(Platform::Vector2 a, Platform::Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

} // namespace

PathSeeker::WalkableRooms& PathSeeker::WalkableRooms::operator=(const std::vector<Platform::Ref<Room>>& list) {
    // An equal list returns early and keeps the neighbours found by earlier walks. Positions then
    // stay as they were when indexed, which is why Around compares a room's position again.
    if (list == rooms && index.Count() == rooms.size()) {
        return *this;
    }
    rooms = list;
    std::vector<Platform::Vector2> positions;
    positions.reserve(rooms.size());
    placeOf.clear();
    for (const auto& room : rooms) {
        // A room gone since the list was made stands nowhere a step can reach.
        positions.push_back(room ? room->roomPosition : Platform::Vector2{NAN, NAN});
        // A room that is gone has still taken its slot in `positions`, so a place means the same
        // index in rooms, index and neighbours. Only the pointer lookup leaves it out.
        if (room) {
            placeOf.emplace(room.Get(), positions.size() - 1);
        }
    }
    index = GridIndex(positions);
    // Kept neighbours are places in the old list and would point at the wrong rooms in the new
    // one.
    neighbours.assign(rooms.size(), std::nullopt);
    return *this;
}

const std::vector<std::size_t>& PathSeeker::WalkableRooms::NeighboursOf(std::size_t place) const {
    std::optional<std::vector<std::size_t>>& kept = neighbours[place];
    // No value means not looked up yet; an empty list is a finished lookup that found no
    // neighbours and is not repeated.
    if (!kept) {
        kept = index.Around(index.Position(place));
    }
    return *kept;
}

std::vector<Room*> PathSeeker::WalkableRooms::Around(const Room& room) const {
    // A room of the list still where it was indexed has its neighbours looked up once; any other
    // position is looked up afresh.
    const auto known = placeOf.find(&room);
    std::vector<std::size_t> lookedUp;
    // Refers either to the kept list or to `lookedUp`, which is declared outside the expression so
    // that it lives as long as the reference.
    const std::vector<std::size_t>& places =
        known != placeOf.end() && index.Position(known->second) == room.roomPosition
            ? NeighboursOf(known->second)
            : (lookedUp = index.Around(room.roomPosition));
    std::vector<Room*> around;
    around.reserve(places.size());
    for (const std::size_t place : places) {
        if (Room* neighbour = rooms[place].Get()) {
            around.push_back(neighbour);
        }
    }
    return around;
}

void PathSeeker::RoomRandomSelector::AddRoom(Room& room, float chance) {
    // Built from the previous upper bound by the same additions as totalSum, so the last slice ends
    // exactly on totalSum and a draw of totalSum itself still finds a room.
    const float lower = randRangeItems.empty() ? 0 : randRangeItems.back().range.y;
    // Weights 180, 90 and 0 give the slices (0, 180], (180, 270] and (270, 270] with a totalSum of
    // 270. The last slice is empty, so a room of weight 0 cannot be drawn.
    randRangeItems.push_back({{lower, lower + chance}, &room});
    totalSum += chance;
}

Room* PathSeeker::RoomRandomSelector::RetrieveRoom(float randomNumber) const {
    for (const ItemRange& item : randRangeItems) {
        if (item.range.x < randomNumber && randomNumber <= item.range.y) {
            return item.room.Get();
        }
    }
    return nullptr;
}

std::optional<std::vector<Room*>> PathSeeker::TryFindAPath(Room* start, Room* end,
                                                           const std::vector<Platform::Ref<Room>>& rooms,
                                                           const std::function<void(bool)>& afterLooking) {
    roomsVisited.clear();
    levelRooms = rooms;
    direction = {};
    if (!start || !end || levelRooms.Empty()) {
        Platform::Log::Warning(Platform::Format("PathSeeker: no walk without {0}", !start ? "a start room"
                                                                                   : !end ? "an end room"
                                                                                          : "any rooms"));
        return Outcome(false, afterLooking);
    }
    roomsVisited.push_back(start);
    // Worked out once from the start room and kept for the whole walk; it does not turn toward the
    // end room as the walk moves.
    direction = Unit(end->roomPosition - start->roomPosition);

    const std::size_t cap = StepCap(levelRooms.List().size());
    // Ten rooms allow 4 * 10 + 4 = 44 steps. The end flag is tested on rooms as they are entered,
    // after they join the walk, so a found path includes its end room and the start room's own
    // flag is not looked at.
    for (std::size_t step = 0; step < cap; ++step) {
        Room* next = TryToGoNextRoom();
        if (!next) {
            return Outcome(false, afterLooking);
        }
        roomsVisited.push_back(next);
        if (next->endingRoom) {
            return Outcome(true, afterLooking);
        }
    }
    Platform::Log::Warning(
        Platform::Format("PathSeeker: gave up after {0} steps from {1}: the walk is caught "
                         "between rooms that only see each other and never reaches an "
                         "end room",
                         cap, GridDirection::Text(start->roomPosition)));
    return Outcome(false, afterLooking);
}

std::optional<std::vector<Room*>> PathSeeker::Outcome(bool found,
                                                      const std::function<void(bool)>& afterLooking) const {
    // The callback runs before the path is copied out of roomsVisited, so it must not start
    // another walk on this seeker.
    if (afterLooking) {
        afterLooking(found);
    }
    if (!found) {
        return std::nullopt;
    }
    std::vector<Room*> path;
    path.reserve(roomsVisited.size());
    for (const auto& room : roomsVisited) {
        path.push_back(room.Get());
    }
    return path;
}

Room* PathSeeker::CurrentRoom() const {
    return roomsVisited.empty() ? nullptr : roomsVisited.back().Get();
}

Room* PathSeeker::TryToGoNextRoom() {
    const std::optional<RoomRandomSelector> selector = TryWeighNextRooms();
    if (!selector) {
        return nullptr;
    }
    return selector->RetrieveRoom(Platform::Random::Range(0.0f, selector->totalSum));
}

std::optional<std::vector<Room*>> PathSeeker::TryGetRoomsWhereSeekerCouldGo() const {
    const Room* current = CurrentRoom();
    if (!current) {
        return std::nullopt;
    }
    std::vector<Room*> around = levelRooms.Around(*current);
    if (around.empty()) {
        return std::nullopt;
    }
    return around;
}

std::optional<PathSeeker::RoomRandomSelector> PathSeeker::TryWeighNextRooms() const {
    std::optional<std::vector<Room*>> candidates = TryGetRoomsWhereSeekerCouldGo();
    if (!candidates) {
        return std::nullopt;
    }
    // A lone neighbour stays even when visited: that is how the walk backs out of a dead end.
    if (candidates->size() > 1) {
        // Compares with the whole walk, not just the previous room. A room with two or more
        // neighbours, all of them visited, therefore leaves no candidate and the walk is stuck.
        std::erase_if(*candidates, [&](const Room* room) {
            return std::any_of(roomsVisited.begin(), roomsVisited.end(),
                               [&](const auto& visited) { return visited == room; });
        });
        if (candidates->empty()) {
            return std::nullopt;
        }
    }
    const Platform::Vector2 from = CurrentRoom()->roomPosition;
    RoomRandomSelector selector;
    selector.randRangeItems.reserve(candidates->size());
    for (Room* candidate : *candidates) {
        // Maps an alignment of -1 to 1 onto a weight of 0 to 180. With direction (0.6, 0.8), a
        // step to (1, 0) aligns 0.6 and weighs 144, while a step to (0, -1) aligns -0.8 and weighs
        // 18.
        const float alignment = Dot(direction, Unit(candidate->roomPosition - from));
        selector.AddRoom(*candidate, (alignment + 1) * 0.5f * STRAIGHT_STEP_WEIGHT);
    }
    return selector;
}

Platform::Vector2 PathSeeker::Unit(Platform::Vector2 vector) {
    const float length = vector.Magnitude();
    // The limit avoids dividing by a length of zero. When start and end coincide the direction is
    // zero, every alignment is 0 and each candidate weighs 90, so the walk has no leaning.
    return length > UNIT_MIN_LENGTH ? vector / length : Platform::Vector2{};
}
