#pragma once
// ItemHeart: heals the player the moment it is picked up; at full health it stays where it lies.

#include "game/items/BaseItem.h"
#include "game/items/IInstantUsage.h"

class ItemHeart : public BaseItem, public IInstantUsage {
public:
    int healPoints = 1;

    bool OnUse() override;
};
