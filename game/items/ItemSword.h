#pragma once
// ItemSword: the crossbow, a single-use tool. It is spent only by a shot at a monster in a fight; the
// shot itself, Use(enemy), belongs with the monsters' fights.

#include "game/items/BaseItem.h"
#include "game/items/IOneItemInventory.h"
#include "game/items/IStackable.h"

class ItemSword : public BaseItem, public IStackable, public IOneItemInventory {
public:
    // Without a monster to shoot there is nothing to do.
    bool OnUse() override { return false; }
};
