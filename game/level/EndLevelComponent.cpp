/*
 * Turns a click into the game-wide end-level event, if its manager exists.
 */
#include "game/level/EndLevelComponent.h"

#include "game/turn/GameEventsManager.h"

void EndLevelComponent::OnElementClicked() {
    if (auto* events = GameEventsManager::Instance()) {
        events->OnEndLevelElementClicked.Raise();
    }
}
