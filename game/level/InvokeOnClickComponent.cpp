/*
 * Turns a press into OnClickEvent, unless the button is locked or the game is in another turn
 * state than the one asked for. Enabling the component clears the lock.
 */
#include "game/level/InvokeOnClickComponent.h"

#include "game/turn/GameplayManager.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"

void InvokeOnClickComponent::AfterEnable() {
    WorldPressReceiver::AfterEnable();
    lockButton = false;
}

void InvokeOnClickComponent::OnPressedOnObject(const Platform::Touch&) {
    Platform::Object& object = GetObject();
    Platform::Log::Info("Tapping " + object.Name());
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    // No manager reads as Invalid, so a component limited to one state ignores presses then.
    const GameplayState state = gameplay ? gameplay->CurrentState() : GameplayState::Invalid;
    if ((ReactOnlyInState != GameplayState::Invalid && ReactOnlyInState != state) || lockButton) {
        return;
    }
    OnClickEvent.Raise(object);
    lockButton = false;
}
