#pragma once
// Walkthrough: every way a player may play a dealt level, searched move by move by the rules of the
// fights, the pickups and the chests, to tell whether the exit can be reached alive, and whether with
// every chest opened on the way. Lantern and flute are left in their rooms and nobody runs from a
// chase, so a level the search wins is winnable; the search may only miss wins that need them.

#include "game/level/Level.h"
#include "platform/core/Math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Walkthrough {

struct RoomDeal {
    Platform::Vector2 position;
    bool monster = false;
    std::string item; // the id of the pickup lying here; empty when none
    bool chest = false;
};

struct Deal {
    std::vector<RoomDeal> rooms; // at most 64
    std::size_t start = 0;
    std::size_t end = 0;
    int maxHealth = 3;
    int inventorySize = 2; // different kinds the player may carry at once
};

struct Outcome {
    bool reachesTheExit = false;
    bool opensEveryChest = false; // reaches the exit alive with every chest opened

    bool operator==(const Outcome&) const = default;
};

Outcome Search(const Deal& deal);

// The level as dealt: its rooms in the level's order with what each holds now.
Deal FromLevel(const Level& level, int maxHealth, int inventorySize);

} // namespace Walkthrough
