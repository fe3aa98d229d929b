#pragma once
// Input: fingers (the mouse is finger 0), keys pressed this frame, and typed text. Back-ends and the
// automation driver feed raw events; once a frame the engine turns them into finger phases.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Keys.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
GLOOMHALL_ENUM_NAMES(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;           // screen pixels, origin at the top left, y down
    Vector2 startPosition;      // where the finger went down
    Vector2 deltaPosition;      // moved since last frame
    double startTime = 0;       // real time when the finger went down
    bool isTap = false;         // set on Ended: a short press that barely moved
    float farthestDistance = 0; // the farthest the finger has been from startPosition
};

struct RawInputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };
    Kind kind = Kind::PointerDown;
    int fingerId = 0;
    Vector2 position;
    Key key = Key::Unknown;
    std::string text;
};

class Input {
public:
    // The platform's tap recognition: released within this time and this distance of the press.
    static constexpr double TAP_MAX_SECONDS = 0.5;
    static constexpr float TAP_MAX_DISTANCE = 16.0f;

    void Queue(RawInputEvent event) { pending.push_back(std::move(event)); }
    // Early in each frame: applies the queued events. A finger changes phase at most once a frame,
    // so a press and release queued together still show as Began, then Ended on the next frame.
    void Update(double realTime);
    // Drops every finger (touch support switched off and on, or focus lost).
    void ResetTouches();

    const std::vector<Touch>& Touches() const { return touches; }
    std::size_t TouchCount() const { return touches.size(); }
    const Touch* FindTouch(int fingerId) const;
    bool GetKeyDown(Key key) const { return keysDown.contains(key); }
    bool GetKey(Key key) const { return keysHeld.contains(key); }
    bool GetKeyUp(Key key) const { return keysUp.contains(key); }
    const std::string& TextTyped() const { return textTyped; }

    bool touchSupportEnabled = true;

private:
    Touch* Find(int fingerId);
    bool Apply(const RawInputEvent& event, double realTime);

    std::vector<RawInputEvent> pending;
    std::vector<Touch> touches;
    std::set<int> changedThisFrame;
    std::set<Key> keysDown;
    std::set<Key> keysHeld;
    std::set<Key> keysUp;
    std::string textTyped;
};

} // namespace Platform
