#include "game/level/InvokeOnClickComponent.h"

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"

void InvokeOnClickComponent::AfterEnable() {
    lockButton = false;
    pressToken = Vog::Input::TouchInputTranslator::NotUIPress.Add(
        [self = Platform::Ref<InvokeOnClickComponent>(this)](const Platform::Touch& touch) {
            // Every press reaches every receiver; one destroyed during this press hears nothing.
            if (self) {
                self->OnNotUIPress(touch);
            }
        });
}

void InvokeOnClickComponent::OnDisable() {
    Vog::Input::TouchInputTranslator::NotUIPress.Remove(pressToken);
}

void InvokeOnClickComponent::OnNotUIPress(const Platform::Touch& touch) {
    Platform::Object& object = GetObject();
    if (!Vog::Input::TouchInputSystem::IsPointerOverThisObject(touch, object)) {
        return;
    }
    Platform::Log::Info("Tapping " + object.Name());
    const GameplayManager* gameplay = GameplayManager::Prepared() ? GameplayManager::Instance() : nullptr;
    const GameplayState state = gameplay ? gameplay->CurrentState() : GameplayState::Invalid;
    if ((ReactOnlyInState != GameplayState::Invalid && ReactOnlyInState != state) || lockButton) {
        return;
    }
    OnClickEvent.Raise(object);
    lockButton = false;
}
