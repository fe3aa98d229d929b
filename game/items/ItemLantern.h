#pragma once
// ItemLantern: a single-use tool that lights up the rooms around the player's, showing which hold a
// monster.

#include "game/items/BaseItem.h"
#include "game/items/IOneItemInventory.h"
#include "game/items/IStackable.h"

#include <optional>
#include <string>

class ItemLantern : public BaseItem, public IStackable, public IOneItemInventory {
public:
    // An effect template, by name; none spawns nothing.
    std::optional<std::string> particleToSpawn;

    bool OnUse() override;
};
