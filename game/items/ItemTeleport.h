#pragma once
// ItemTeleport: the flute, a single-use tool. It ends every chase and carries the player off to a
// safe room, one with a treasure if there is any.

#include "game/items/BaseItem.h"
#include "game/items/IOneItemInventory.h"
#include "game/items/IStackable.h"

#include <optional>
#include <string>

class ItemTeleport : public BaseItem, public IStackable, public IOneItemInventory {
public:
    // Effect templates, by name; none spawns nothing. Where the player stands before, and after.
    std::optional<std::string> preTeleportParticle;
    std::optional<std::string> TeleportParticle;

    // False, with nothing changed, when the level has no room to go to.
    bool OnUse() override;
};
