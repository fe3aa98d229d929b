#pragma once
// Door: a way out of a room. A press on the door's own object waits a moment, then is handed to
// whoever moves the player, so a press that starts a drag of the camera still feels deliberate.

#include "framework/input/WorldPressReceiver.h"
#include "game/level/Room.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/Input.h"

#include <functional>

class Door : public Vog::Input::WorldPressReceiver {
public:
    static constexpr float PRESS_DELAY = 0.21f;

    // Set by the turn machine: it decides whether the door's room is the current one and moves.
    static inline std::function<void(Door&)> onPressed;

    Platform::Vector2 direction;
    Platform::Ref<Room> parentRoom;

    void Start() override;

protected:
    void OnPressedOnObject(const Platform::Touch& touch) override;

private:
    Platform::Routine ContinuePress();
};
