#pragma once
// EventSystem: turns fingers into pointer notifications for the interface. One per scene, placed by
// the game; with several scenes loaded, the first one enabled speaks for all of them. Each frame it finds,
// for every finger, the topmost graphic under it that presses can land on, and tells the handlers above it:
// down when the finger lands, drags once it has travelled a little, up when it lifts, and a click when it
// lifts over what it went down on without dragging. World presses ask IsPointerOverUi first, so a tap on a
// button never also opens a door behind it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"

#include <optional>
#include <vector>

namespace Platform {

class EventSystem final : public Component {
public:
    // How far (screen pixels) a finger travels before a press becomes a drag; fingers wobble.
    static constexpr float DRAG_THRESHOLD = 10;

    void OnEnable() override;
    void Update() override;
    // Lets go of every finger, so nothing stays pressed or dragged.
    void OnDisable() override;

    // Every object a press at this point lands on, the topmost (the last drawn) first.
    static std::vector<Object*> RaycastAll(Vector2 screen);
    static Object* Raycast(Vector2 screen);
    static bool IsPointerOverUi(Vector2 screen);
    // The event system that sends the notifications; none when none is enabled.
    static EventSystem* Current();

private:
    struct Pointer {
        int fingerId = 0;
        Vector2 pressPosition;
        Vector2 position;
        Ref<Object> pressed;
        Ref<Object> upHandler;
        Ref<Object> clickHandler;
        Ref<Object> dragHandler;
        Ref<Object> hovered;
        bool dragging = false;
    };

    void ReleaseVanished(const Input& input);
    void Handle(const Touch& touch);
    std::optional<Pointer> Take(int fingerId);
    Pointer Press(const Touch& touch);
    void Follow(Pointer& pointer, const Touch& touch);
    void Release(Pointer& pointer, Vector2 delta, bool completed);
    void Hover(Pointer& pointer, Object* target, const PointerEventData& data);
    static PointerEventData DataFor(const Pointer& pointer, Vector2 delta);

    std::vector<Pointer> pointers; // the fingers held down, but the one being handled
};

} // namespace Platform
