/*
 * Checks for a current room before doing anything, so a use that fails logs nothing, reveals
 * nothing and spawns no effect.
 */
#include "game/items/ItemLantern.h"

#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "game/turn/GameplayManager.h"

bool ItemLantern::OnUse() {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->CurrentRoom) {
        return false;
    }
    LogItemUsed(ItemIds::LANTERN);
    gameplay->RevealNeighbourRooms();
    ItemTemplates::SpawnEffect(particleToSpawn, gameplay->CurrentRoom->GetObject().Position());
    return true;
}
