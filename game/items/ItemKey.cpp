/*
 * Spends a key on a chest: without a chest nothing changes, otherwise the chest is unlocked, one
 * key is taken from the player's inventory if it can be reached, and the use is logged.
 */
#include "game/items/ItemKey.h"

#include "game/characters/Player.h"
#include "game/items/ItemIds.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/items/TreasureItemComponent.h"
#include "game/turn/GameplayManager.h"

bool ItemKey::Use(TreasureItemComponent* treasure) {
    if (!treasure) {
        return false;
    }
    treasure->Unlock();
    const GameplayManager* gameplay = GameplayManager::Instance();
    if (PlayerInventoryComponent* inventory =
            gameplay && gameplay->player ? gameplay->player->Inventory() : nullptr) {
        inventory->RemoveItem(*this, 1);
    }
    LogItemUsed(ItemIds::KEY);
    return true;
}
