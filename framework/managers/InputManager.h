#pragma once
// InputManager: the general input services beside the game's own touch path. Every frame it runs
// the touch-controller step (raw touches handed to the controller callbacks, behind an optional
// input filter) and then the key binds; the developer's test binds run only with developer options.

#include "framework/input/DefaultBinds.h"
#include "framework/managers/Manager.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class InputManager : public Manager<InputManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::InputManager";

    struct TouchEvent {
        Platform::Vector2 startPos;
        Platform::Vector2 lastPos;
        bool enabled = false;
        // The touch was enabled at its last position update.
        bool conditions = false;
    };

    int maxTouchesCount = 4;
    std::function<void(Platform::Vector2, Platform::Vector2)> onPositionChangedAction;
    std::function<void(Platform::Vector2)> onTouchEventStartedAction;
    std::function<void(Platform::Vector2)> onTouchEventEndedAction;
    Input::DefaultBinds defaultBinds;
    bool TouchControllersEnabled = false;
    bool InputFilterEnabled = false;
    bool InputFilterClick = false;
    std::map<int, TouchEvent> inputEvents;

    void Prepare() override { defaultBinds.PrepareBinds(); }
    void ResetInput() { inputEvents.clear(); }
    void ResetCallbacks();
    void Update() override;
    // One frame of the touch-controller step over that frame's touches.
    void TrackTouches(const std::vector<Platform::Touch>& touches);

private:
    void UpdatePosition(TouchEvent& event, Platform::Vector2 position);
    void StartEvent(TouchEvent& event, int order);
    void EndEvent(TouchEvent& event);
};

} // namespace Vog::Managers
