#include "platform/input/Input.h"

#include <algorithm>

namespace Platform {

const Touch* Input::FindTouch(int fingerId) const {
    const auto found = std::find_if(touches.begin(), touches.end(),
                                    [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

Touch* Input::Find(int fingerId) { return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId)); }

void Input::ResetTouches() {
    touches.clear();
    std::erase_if(pending, [](const RawInputEvent& event) { return event.kind <= RawInputEvent::Kind::PointerCancel; });
}

void Input::Update(double realTime) {
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    changedThisFrame.clear();
    keysDown.clear();
    keysUp.clear();
    textTyped.clear();

    std::vector<RawInputEvent> deferred;
    for (RawInputEvent& event : pending) {
        if (!Apply(event, realTime)) {
            deferred.push_back(std::move(event));
        }
    }
    pending = std::move(deferred);
}

// Returns false when the event must wait for the next frame.
bool Input::Apply(const RawInputEvent& event, double realTime) {
    using Kind = RawInputEvent::Kind;
    if (event.kind == Kind::KeyDown) {
        keysDown.insert(event.key);
        keysHeld.insert(event.key);
        return true;
    }
    if (event.kind == Kind::KeyUp) {
        keysHeld.erase(event.key);
        keysUp.insert(event.key);
        return true;
    }
    if (event.kind == Kind::Text) {
        textTyped += event.text;
        return true;
    }
    if (!touchSupportEnabled) {
        return true;
    }
    Touch* touch = Find(event.fingerId);
    const bool changed = changedThisFrame.contains(event.fingerId);
    if (event.kind == Kind::PointerDown) {
        if (touch) {
            RawInputEvent move = event;
            move.kind = Kind::PointerMove;
            return changed ? false : Apply(move, realTime);
        }
        touches.push_back({event.fingerId, TouchPhase::Began, event.position, event.position, {}, realTime, false});
        changedThisFrame.insert(event.fingerId);
        return true;
    }
    if (!touch) {
        return true; // a move or release of a finger we never saw go down
    }
    if (event.kind == Kind::PointerMove) {
        // A move in the frame the finger went down keeps it Began; the position still follows.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        if (touch->phase == TouchPhase::Stationary && touch->deltaPosition.SqrMagnitude() > 0) {
            touch->phase = TouchPhase::Moved;
        }
        changedThisFrame.insert(event.fingerId);
        return true;
    }
    if (changed && touch->phase == TouchPhase::Began) {
        return false;
    }
    if (event.kind == Kind::PointerUp) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Ended;
        touch->isTap = realTime - touch->startTime <= TAP_MAX_SECONDS &&
                       Vector2::Distance(touch->startPosition, touch->position) <= TAP_MAX_DISTANCE;
    } else {
        touch->phase = TouchPhase::Canceled;
    }
    changedThisFrame.insert(event.fingerId);
    return true;
}

} // namespace Platform
