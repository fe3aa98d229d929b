#pragma once
// InvokeOnClickComponent: makes any world object with a collider tappable. A press on the object
// fires OnClickEvent with the object; content binds what a tap does (a monster's fight button, a
// room's mark in the map view). It can be limited to one turn state and locked.

#include "framework/input/WorldPressReceiver.h"
#include "game/turn/GameplayState.h"
#include "platform/core/Event.h"

namespace Platform {
class Object;
struct Touch;
} // namespace Platform

class InvokeOnClickComponent : public Vog::Input::WorldPressReceiver {
public:
    Platform::Event<Platform::Object&> OnClickEvent;
    // Presses count only in this turn state; Invalid means in any.
    GameplayState ReactOnlyInState = GameplayState::Invalid;
    bool lockButton = false;

    void LockButtonAction() { lockButton = true; }
    void UnlockButtonAction() { lockButton = false; }

    void AfterEnable() override;

protected:
    void OnPressedOnObject(const Platform::Touch& touch) override;
};
