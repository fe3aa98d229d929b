/*
 * Breadth-first search over the states a player can be in, beginning in the start room with full
 * health. Search builds the neighbour lists once, then takes states from a queue, and Successors
 * asks Take, OpenChest and Enter for the states one step further on. Those three work on a copy
 * and return nothing when the step is refused. A state met before is dropped, which ends walks in
 * circles. FromLevel turns a live level into the plain Deal that Search reads.
 */
#include "game/level/Walkthrough.h"

#include "game/items/BaseItem.h"
#include "game/items/ItemComponent.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_set>

namespace Walkthrough {
namespace {

// The rules the search plays by, as the game states them.
constexpr int ENTRY_DAMAGE = 1; // a monster strikes whoever walks in
constexpr int DEADLY_ENTRY = 1; // and kills whoever walks in with one hit point or less
constexpr int FIST_HEALTH = 2;  // the dagger is offered from two hit points
constexpr int FIST_DAMAGE = 1;  // and costs one
constexpr int KEY_STACK = 3;    // keys carried at most
constexpr int HEART_HEALING = 1;

using Mask = std::uint64_t;

// The room index must stay below 64, as a wider shift is undefined; Search turns larger deals away
// first. Room 3 gives 8.
Mask Bit(std::size_t room) {
    return Mask{1} << room;
}

// Holds all that decides what can still happen, so two routes that end in equal states need
// exploring once. The masks have one bit per room index of the deal.
struct State {
    std::size_t room = 0;
    int health = 0;
    int keys = 0;
    bool crossbow = false;
    Mask monstersKilled = 0;
    Mask pickupsTaken = 0;
    Mask chestsOpened = 0;

    bool operator==(const State&) const = default;

    int KindsCarried() const { return (keys > 0 ? 1 : 0) + (crossbow ? 1 : 0); }
};

struct StateHash {
    std::size_t operator()(const State& state) const {
        std::size_t hash = std::hash<Mask>{}(state.monstersKilled);
        // The small fields are packed into one number: room 2, health 3, one key and the crossbow
        // give 512 + 48 + 2 + 1 = 563. Health above 15 would run into the room's bits, which costs
        // collisions but no wrong answers, since equality compares the fields themselves.
        for (const Mask part : {state.pickupsTaken, state.chestsOpened,
                                Mask{state.room} << 8 | Mask(state.health) << 4 | Mask(state.keys) << 1 |
                                    Mask{state.crossbow}}) {
            hash = hash * 1000003u ^ std::hash<Mask>{}(part);
        }
        return hash;
    }
};

bool Adjacent(Platform::Vector2 a, Platform::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Exact comparison works for whole-number grid positions: side by side gives 1, a diagonal 2,
    // the room itself 0.
    return dx * dx + dy * dy == 1.0f;
}

// The state after taking the pickup of the player's room, or none when it cannot (or need not) be
// taken. A full inventory refuses even one more of a kind already carried.
std::optional<State> Take(const Deal& deal, const State& state) {
    const std::string& item = deal.rooms[state.room].item;
    if (item.empty() || (state.pickupsTaken & Bit(state.room)) != 0) {
        return std::nullopt;
    }
    State next = state;
    next.pickupsTaken |= Bit(state.room);
    const bool roomInBag = state.KindsCarried() < deal.inventorySize;
    if (item == "Item.Key" && roomInBag && state.keys < KEY_STACK) {
        ++next.keys;
        return next;
    }
    if (item == "Item.Sword" && roomInBag && !state.crossbow) {
        next.crossbow = true;
        return next;
    }
    // A heart takes no place in the bag. At full health it stays in the room for a later visit,
    // because the taken mark was set on a copy that is thrown away.
    if (item == "Item.Heart" && state.health < deal.maxHealth) {
        next.health = std::min(deal.maxHealth, state.health + HEART_HEALING);
        return next;
    }
    return std::nullopt;
}

std::optional<State> OpenChest(const Deal& deal, const State& state) {
    if (!deal.rooms[state.room].chest || (state.chestsOpened & Bit(state.room)) != 0 || state.keys == 0) {
        return std::nullopt;
    }
    State next = state;
    --next.keys;
    next.chestsOpened |= Bit(state.room);
    return next;
}

// Walking into `room`: a waiting monster strikes, then falls to the crossbow or the dagger; a player
// who cannot survive the blow or win the fight does not go in.
std::optional<State> Enter(const Deal& deal, const State& state, std::size_t room) {
    State next = state;
    next.room = room;
    if (!deal.rooms[room].monster || (state.monstersKilled & Bit(room)) != 0) {
        return next;
    }
    if (state.health <= DEADLY_ENTRY) {
        return std::nullopt;
    }
    next.health -= ENTRY_DAMAGE;
    // A carried crossbow is spent before the dagger is considered. From 3 hit points a dagger
    // fight ends at 1; from 2 the blow leaves 1, too few for the dagger, so the crossbow is
    // needed.
    if (next.crossbow) {
        next.crossbow = false;
    } else if (next.health >= FIST_HEALTH) {
        next.health -= FIST_DAMAGE;
    } else {
        return std::nullopt;
    }
    next.monstersKilled |= Bit(room);
    return next;
}

using Neighbours = std::vector<std::vector<std::size_t>>;

Neighbours NeighboursOf(const Deal& deal) {
    Neighbours neighbours(deal.rooms.size());
    for (std::size_t room = 0; room < deal.rooms.size(); ++room) {
        for (std::size_t other = 0; other < deal.rooms.size(); ++other) {
            if (Adjacent(deal.rooms[room].position, deal.rooms[other].position)) {
                neighbours[room].push_back(other);
            }
        }
    }
    return neighbours;
}

// Moves start from the state as given, so leaving a pickup or a chest alone is explored beside
// using it.
std::vector<State> Successors(const Deal& deal, const Neighbours& neighbours, const State& state) {
    std::vector<State> next;
    for (const auto& step : {Take(deal, state), OpenChest(deal, state)}) {
        if (step) {
            next.push_back(*step);
        }
    }
    for (const std::size_t room : neighbours[state.room]) {
        if (const auto step = Enter(deal, state, room)) {
            next.push_back(*step);
        }
    }
    return next;
}

Mask EveryChest(const Deal& deal) {
    Mask chests = 0;
    for (std::size_t room = 0; room < deal.rooms.size(); ++room) {
        chests |= deal.rooms[room].chest ? Bit(room) : 0;
    }
    return chests;
}

} // namespace

Outcome Search(const Deal& deal) {
    Outcome outcome;
    if (deal.rooms.empty() || deal.rooms.size() > 64 || deal.start >= deal.rooms.size()) {
        return outcome;
    }
    const Mask everyChest = EveryChest(deal);
    State first;
    first.room = deal.start;
    first.health = deal.maxHealth;
    const Neighbours neighbours = NeighboursOf(deal);
    std::unordered_set<State, StateHash> seen{first};
    std::deque<State> open{first};
    while (!open.empty() && !outcome.opensEveryChest) {
        const State state = open.front();
        open.pop_front();
        if (state.room == deal.end) {
            outcome.reachesTheExit = true;
            // Without chests both masks are 0, so reaching the exit is enough. The loop ends once
            // this is true, so a later visit cannot turn it back to false.
            outcome.opensEveryChest = state.chestsOpened == everyChest;
        }
        for (const State& next : Successors(deal, neighbours, state)) {
            // Marked when queued, not when taken out, so a state cannot wait in the queue twice.
            if (seen.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    return outcome;
}

Deal FromLevel(const Level& level, int maxHealth, int inventorySize) {
    Deal deal;
    deal.maxHealth = maxHealth;
    deal.inventorySize = inventorySize;
    for (const auto& room : level.rooms) {
        if (!room) {
            continue;
        }
        if (room.Get() == level.StartingRoom()) {
            // The size before the push is the index this room will get. Null entries are skipped,
            // so it can differ from the position in level.rooms.
            deal.start = deal.rooms.size();
        }
        if (room.Get() == level.EndingRoom()) {
            deal.end = deal.rooms.size();
        }
        RoomDeal dealt{room->RoomPosition(), room->IsEnemyHere(), "", room->IsTreasureHere()};
        if (room->IsItemHere() && room->item->Item()) {
            dealt.item = room->item->Item()->Id();
        }
        deal.rooms.push_back(dealt);
    }
    return deal;
}

} // namespace Walkthrough
