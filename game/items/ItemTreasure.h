#pragma once
// ItemTreasure: what a chest holds. Opening one is a star.

#include "game/items/BaseItem.h"
#include "game/items/IInstantUsage.h"

class ItemTreasure : public BaseItem, public IInstantUsage {
public:
    bool OnUse() override;
};
