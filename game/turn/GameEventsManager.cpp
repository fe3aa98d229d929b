/*
 * Empties the game-wide events when the manager is prepared, so handlers added earlier do not
 * carry over.
 */
#include "game/turn/GameEventsManager.h"

namespace {

template <class... Events> void ClearAll(Events&... events) {
    (events.Clear(), ...);
}

} // namespace

void GameEventsManager::Prepare() {
    // An event added to the class must be listed here too.
    ClearAll(OnPlayerEnterRoom, OnGameplayStateChanged, OnNumberOfEnemiesChanged, OnTreasureCollected,
             OnPlayerHealthChanged, OnForcedGameplayUIReset, OnItemAddedToInventory,
             OnItemRemovedFromInventory, OnRoomClickedInMapView, OnEndLevelElementClicked, OnTeleportClicked,
             OnLanternClicked, OnGameStateChanged, OnUpdateContentFillers);
}
