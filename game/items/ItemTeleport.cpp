#include "game/items/ItemTeleport.h"

#include "game/characters/Player.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "game/turn/GameplayManager.h"

bool ItemTeleport::OnUse() {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->CurrentLevel || !gameplay->CurrentRoom || !gameplay->player) {
        return false;
    }
    // Chosen first, so a level with nowhere to go keeps its chase and its player as they are.
    Room* destination = gameplay->CurrentLevel->GetRandomSafeRoomWithTreasureOrOther();
    if (!destination) {
        return false;
    }
    LogItemUsed(ItemIds::TELEPORT);
    Player& player = *gameplay->player;
    ItemTemplates::SpawnEffect(preTeleportParticle, player.GetObject().Position());
    gameplay->StopChase();
    player.Teleport(*gameplay->CurrentRoom, *destination);
    ItemTemplates::SpawnEffect(TeleportParticle, player.GetObject().Position());
    return true;
}
