#include "game/items/ItemHeart.h"

#include "game/characters/Player.h"
#include "game/items/ItemIds.h"
#include "game/turn/GameplayManager.h"

bool ItemHeart::OnUse() {
    // Logged even when the heal then fails: the tap was a try to use it.
    LogItemUsed(ItemIds::HEART);
    const GameplayManager* gameplay = GameplayManager::Instance();
    HealthComponent* health =
        gameplay && gameplay->player ? gameplay->player->healthComponent.Get() : nullptr;
    return health && health->Heal(healPoints);
}
