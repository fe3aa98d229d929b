#include "platform/input/Input.h"

#include <algorithm>

namespace Platform {
namespace {

void MoveTo(Touch& touch, Vector2 position) {
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    touch.farthestDistance = std::max(touch.farthestDistance, Vector2::Distance(touch.startPosition, position));
}

} // namespace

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
    // Once one event of a finger waits for the next frame, its later events wait behind it, in order.
    std::set<int> heldBack;
    for (RawInputEvent& event : pending) {
        const bool pointer = event.kind <= RawInputEvent::Kind::PointerCancel;
        if ((pointer && heldBack.contains(event.fingerId)) || !Apply(event, realTime)) {
            heldBack.insert(event.fingerId);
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
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        return true; // a move or release of a finger that is not down (the mouse hovering, say)
    }
    if (event.kind == Kind::PointerMove) {
        // A move in the frame the finger went down keeps it Began; the position still follows.
        MoveTo(*touch, event.position);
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
        MoveTo(*touch, event.position);
        touch->phase = TouchPhase::Ended;
        // A drag that comes back to where it started is still a drag.
        touch->isTap =
            realTime - touch->startTime <= TAP_MAX_SECONDS && touch->farthestDistance <= TAP_MAX_DISTANCE;
    } else {
        touch->phase = TouchPhase::Canceled;
    }
    changedThisFrame.insert(event.fingerId);
    return true;
}

} // namespace Platform
