#pragma once
// ItemSword: the crossbow, a single-use tool. It is spent only by a shot at a monster in a fight.

#include "game/items/BaseItem.h"
#include "game/items/IOneItemInventory.h"
#include "game/items/IStackable.h"

class Enemy;

class ItemSword : public BaseItem, public IStackable, public IOneItemInventory {
public:
    // Without a monster to shoot there is nothing to do.
    bool OnUse() override { return false; }
    // The shot: the player fires, the monster takes the bolt and dies, and the crossbow is spent.
    // Without a monster it does nothing.
    bool Use(Enemy* enemy);
};
