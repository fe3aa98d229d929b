/*
 * Using the treasure adds a star, raises the collected event and logs the use; a missing manager
 * skips just its own step, and the use still reports success.
 */
#include "game/items/ItemTreasure.h"

#include "game/items/ItemIds.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/services/Log.h"

bool ItemTreasure::OnUse() {
    Platform::Log::Info("<color=#fac014>Treasure found!</color>");
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->AddStar();
    }
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnTreasureCollected.Raise();
    }
    LogItemUsed(ItemIds::TREASURE);
    return true;
}
