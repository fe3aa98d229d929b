#pragma once
// ItemKey: opens a chest. It is never used on its own, only on the chest it opens.

#include "game/items/BaseItem.h"
#include "game/items/IStackable.h"

class TreasureItemComponent;

class ItemKey : public BaseItem, public IStackable {
public:
    ItemKey() { maxStack = 3; }

    // A key alone does nothing.
    bool OnUse() override { return false; }
    using BaseItem::Use;
    // Unlocks the chest and spends one key; false without a chest.
    bool Use(TreasureItemComponent* treasure);
};
