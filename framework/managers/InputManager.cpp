/*
 * Turns raw touches into start, move and end callbacks, then fires the key binds. State for a
 * finger lives in inputEvents under its fingerId, from the first frame it is seen until its touch
 * ends or is canceled. Within a frame the position is updated before the phase is handled, so the
 * start and end callbacks read the current position from lastPos.
 */
#include "framework/managers/InputManager.h"

#include "framework/managers/DeveloperOptions.h"

namespace Vog::Managers {

void InputManager::ResetCallbacks() {
    onPositionChangedAction = {};
    onTouchEventStartedAction = {};
    onTouchEventEndedAction = {};
}

void InputManager::Update() {
    const Platform::Input& input = Platform::Engine::Current().GetInput();
    if (TouchControllersEnabled) {
        TrackTouches(input.Touches());
    }
    defaultBinds.TriggerBinds(input);
    if (DeveloperOptions::Enabled()) {
        defaultBinds.TriggerTestBinds(input);
    }
}

void InputManager::TrackTouches(const std::vector<Platform::Touch>& touches) {
    using Platform::TouchPhase;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Platform::Touch& touch = touches[i];
        TouchEvent& event = inputEvents[touch.fingerId];
        if (touch.phase != TouchPhase::Stationary) {
            UpdatePosition(event, touch.position);
        }
        if (touch.phase == TouchPhase::Began) {
            // The index in this frame's list, not the finger id, is held against maxTouchesCount:
            // with a limit of 4, a new touch at index 4 stays disabled and raises no callbacks.
            StartEvent(event, static_cast<int>(i));
        } else if (touch.phase == TouchPhase::Ended) {
            EndEvent(event);
            inputEvents.erase(touch.fingerId);
        } else if (touch.phase == TouchPhase::Canceled) {
            // A canceled touch is dropped without the end callback, and InputFilterClick keeps its
            // value.
            inputEvents.erase(touch.fingerId);
        }
    }
}

void InputManager::UpdatePosition(TouchEvent& event, Platform::Vector2 position) {
    // A zero coordinate means no position yet; a move that keeps x is not reported.
    const bool moved = event.lastPos.x != 0 && event.lastPos.x != position.x && event.lastPos.y != 0;
    if (moved && event.enabled && onPositionChangedAction) {
        onPositionChangedAction(position, event.lastPos);
    }
    event.lastPos = position;
    event.conditions = event.enabled;
}

void InputManager::StartEvent(TouchEvent& event, int order) {
    if (order < maxTouchesCount) {
        event.enabled = true;
    }
    // With the filter on, a touch is enabled only while InputFilterClick is set; EndEvent clears
    // the flag, so it must be set again for a later touch.
    event.enabled = event.enabled && (!InputFilterEnabled || InputFilterClick);
    event.startPos = event.lastPos;
    if (event.enabled && onTouchEventStartedAction) {
        onTouchEventStartedAction(event.lastPos);
    }
}

void InputManager::EndEvent(TouchEvent& event) {
    if (!event.enabled || !event.conditions) {
        return;
    }
    if (onTouchEventEndedAction) {
        onTouchEventEndedAction(event.lastPos);
    }
    InputFilterClick = false;
}

} // namespace Vog::Managers
