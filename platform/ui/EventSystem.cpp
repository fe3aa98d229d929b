/*
 * Turns each frame's touches into pointer notifications for interface objects. Pointers whose
 * touch has vanished are released first, then each touch goes through Press, Follow or Release,
 * which raycast the graphics and send to live handlers on the object hit or above it. A pointer
 * keeps the up, click and drag targets found at its press, so later notifications go to the same
 * objects wherever the finger moves. Only the event system in the shared current slot listens.
 * Handlers may switch things off at any moment, so liveness is asked again as the work goes on.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace Platform {
namespace {

template <class Handler> bool IsLive(Handler* handler) {
    // The cast crosses from the handler interface to the component that implements it, so every
    // handler must also be a Component.
    return dynamic_cast<const Component*>(handler)->IsActiveAndEnabled();
}

template <class Handler> std::vector<Handler*> HandlersOn(const Object& object) {
    std::vector<Handler*> found = object.GetComponents<Handler>();
    std::erase_if(found, [](Handler* handler) { return !IsLive(handler); });
    return found;
}

// The object itself or its nearest ancestor with a live handler of that kind.
template <class Handler> Object* HandlerAbove(Object* from) {
    for (Object* object = from; object; object = object->Parent()) {
        // An object whose handlers of this kind are all switched off is passed over, and an
        // ancestor gets its turn.
        if (!HandlersOn<Handler>(*object).empty()) {
            return object;
        }
    }
    return nullptr;
}

template <class Handler, class Call> void Send(Object* target, Call&& call) {
    if (!target) {
        return;
    }
    for (Handler* handler : HandlersOn<Handler>(*target)) {
        // An earlier handler may have switched this one off.
        if (IsLive(handler)) {
            call(*handler);
        }
    }
}

std::vector<Object*> Ancestry(Object* from) {
    std::vector<Object*> chain;
    for (Object* object = from; object; object = object->Parent()) {
        chain.push_back(object);
    }
    return chain;
}

bool Holds(const std::vector<Object*>& chain, const Object* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

Ref<EventSystem> current;

} // namespace

std::vector<Object*> EventSystem::RaycastAll(Vector2 screen) {
    struct Hit {
        Object* object;
        int order;
    };
    // The engine keeps the enabled graphics listed, so only they are asked, not the whole scene.
    std::vector<Hit> hits;
    Engine& engine = Engine::Current();
    engine.ForEachRegistered(ComponentListId::Graphics, [&](Component& component) {
        auto& graphic = static_cast<Graphic&>(component);
        Object& object = graphic.GetObject();
        // One entry per object, however many of its graphics are hit.
        const bool known = std::any_of(hits.begin(), hits.end(), [&](const Hit& hit) { return hit.object == &object; });
        if (!known && graphic.IsRaycastHit(screen)) {
            hits.push_back({&object, object.GetComponent<Graphic>()->SortingOrder()});
        }
    });
    // The drawing order, reversed: higher canvases first, then later in the hierarchy.
    std::sort(hits.begin(), hits.end(), [&engine](const Hit& a, const Hit& b) {
        if (a.order != b.order) {
            return a.order > b.order;
        }
        // The arguments are swapped on purpose: when b comes earlier in the hierarchy, a is drawn
        // over it and has to sort first.
        return engine.PrecedesInHierarchy(*b.object, *a.object);
    });
    std::vector<Object*> objects;
    for (const Hit& hit : hits) {
        objects.push_back(hit.object);
    }
    return objects;
}

Object* EventSystem::Raycast(Vector2 screen) {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUi(Vector2 screen) {
    return Raycast(screen) != nullptr;
}

EventSystem* EventSystem::Current() {
    return current.Get();
}

void EventSystem::OnEnable() {
    if (!current) {
        current = this;
    }
}

void EventSystem::Update() {
    // A second scene's event system stands by, or every press would be heard twice.
    if (!current) {
        current = this;
    }
    if (current != this) {
        return;
    }
    const Input& input = Engine::Current().GetInput();
    ReleaseVanished(input);
    for (const Touch& touch : input.Touches()) {
        if (!IsActiveAndEnabled()) {
            return; // a handler switched the event system off
        }
        Handle(touch);
    }
}

// Fingers that vanished without lifting (touches reset, focus lost) let go as if cancelled.
void EventSystem::ReleaseVanished(const Input& input) {
    // Pointers still touching stay in front in their old order. The others leave the list before
    // any Release runs, since a handler may disable this system, and OnDisable empties the same
    // list.
    const auto held = std::stable_partition(pointers.begin(), pointers.end(), [&input](const Pointer& p) {
        return input.FindTouch(p.fingerId) != nullptr;
    });
    std::vector<Pointer> vanished(std::make_move_iterator(held), std::make_move_iterator(pointers.end()));
    pointers.erase(held, pointers.end());
    for (Pointer& pointer : vanished) {
        Release(pointer, {}, false);
    }
}

void EventSystem::OnDisable() {
    if (current == this) {
        current = nullptr;
    }
    // The list is emptied before the first handler runs, so nothing called from Release can find
    // these pointers again.
    for (Pointer& pointer : std::exchange(pointers, {})) {
        Release(pointer, {}, false);
    }
}

// The finger's pointer is out of the list while its handlers run, so a handler that switches the
// event system off cannot release it twice.
void EventSystem::Handle(const Touch& touch) {
    std::optional<Pointer> pointer = Take(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        if (pointer) {
            Release(*pointer, {}, false); // the finger landed again before we heard it lift
        }
        pointer = Press(touch);
    } else if (!pointer) {
        return; // held down since before the event system was listening
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // Release raycasts at this position to decide on the click, so it has to be the point of
        // the lift.
        pointer->position = touch.position;
        Release(*pointer, touch.deltaPosition, touch.phase == TouchPhase::Ended);
        return;
    } else {
        Follow(*pointer, touch);
    }
    // If a handler switched the system off, OnDisable could not see this pointer while it was out
    // of the list, so it is let go here instead of being put back.
    if (IsActiveAndEnabled()) {
        pointers.push_back(std::move(*pointer));
    } else {
        Release(*pointer, {}, false);
    }
}

std::optional<EventSystem::Pointer> EventSystem::Take(int fingerId) {
    const auto found = std::find_if(pointers.begin(), pointers.end(),
                                    [fingerId](const Pointer& p) { return p.fingerId == fingerId; });
    if (found == pointers.end()) {
        return std::nullopt;
    }
    Pointer pointer = std::move(*found);
    pointers.erase(found);
    return pointer;
}

PointerEventData EventSystem::DataFor(const Pointer& pointer, Vector2 delta) {
    return {pointer.fingerId, pointer.position, pointer.pressPosition, delta, pointer.pressed};
}

EventSystem::Pointer EventSystem::Press(const Touch& touch) {
    Object* target = Raycast(touch.position);
    Pointer pointer;
    pointer.fingerId = touch.fingerId;
    pointer.pressPosition = touch.position;
    pointer.position = touch.position;
    pointer.pressed = target;
    // Each kind of handler is looked up on its own, so a click can belong to a child while a drag
    // belongs to its parent.
    pointer.upHandler = HandlerAbove<IPointerUpHandler>(target);
    pointer.clickHandler = HandlerAbove<IPointerClickHandler>(target);
    pointer.dragHandler = HandlerAbove<IDragHandler>(target);
    const PointerEventData data = DataFor(pointer, touch.deltaPosition);
    // Enters go out before the down, so an object hears that the finger has arrived before it
    // hears the press.
    Hover(pointer, target, data);
    Send<IPointerDownHandler>(HandlerAbove<IPointerDownHandler>(target),
                              [&data](auto& h) { h.OnPointerDown(data); });
    return pointer;
}

void EventSystem::Follow(Pointer& pointer, const Touch& touch) {
    pointer.position = touch.position;
    const PointerEventData data = DataFor(pointer, touch.deltaPosition);
    // Done for a resting finger too, because the interface can move beneath it.
    Hover(pointer, Raycast(touch.position), data);
    if (touch.phase != TouchPhase::Moved || !pointer.dragHandler) {
        return;
    }
    // Measured from the press point, so slow drift adds up over frames. Once set, dragging lasts
    // until release; coming back within the threshold does not make it a click again. The move
    // that crosses it sends both the begin and the first drag.
    if (!pointer.dragging && Vector2::Distance(touch.position, pointer.pressPosition) > DRAG_THRESHOLD) {
        pointer.dragging = true;
        Send<IBeginDragHandler>(pointer.dragHandler.Get(), [&data](auto& h) { h.OnBeginDrag(data); });
    }
    if (pointer.dragging) {
        Send<IDragHandler>(pointer.dragHandler.Get(), [&data](auto& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(Pointer& pointer, Vector2 delta, bool completed) {
    const PointerEventData data = DataFor(pointer, delta);
    Send<IPointerUpHandler>(pointer.upHandler.Get(), [&data](auto& h) { h.OnPointerUp(data); });
    Object* clicked = pointer.clickHandler.Get();
    // A click needs a real lift, no drag, and a spot that still leads up to the handler found at
    // the press. Sliding between two children of one button therefore still clicks it. The raycast
    // comes after the up handlers, so whatever they changed counts.
    if (completed && !pointer.dragging && clicked &&
        HandlerAbove<IPointerClickHandler>(Raycast(pointer.position)) == clicked) {
        Send<IPointerClickHandler>(clicked, [&data](auto& h) { h.OnPointerClick(data); });
    }
    // Sent for a cancelled finger as well, so each drag that began is also ended.
    if (pointer.dragging) {
        Send<IEndDragHandler>(pointer.dragHandler.Get(), [&data](auto& h) { h.OnEndDrag(data); });
    }
    // A lifted finger is over nothing, so all it was still over hears an exit, last of all.
    Hover(pointer, nullptr, data);
}

// Exits go to what the finger left, bottom up to the first object it is still over; enters likewise.
void EventSystem::Hover(Pointer& pointer, Object* target, const PointerEventData& data) {
    Object* previous = pointer.hovered.Get();
    if (previous == target) {
        return;
    }
    // Both chains are taken before any handler runs, so changes to the tree made by handlers do
    // not alter who is told. Moving from one child to its sibling sends an exit to the first and
    // an enter to the second, and their shared parent hears neither.
    const auto left = Ancestry(previous);
    const auto entered = Ancestry(target);
    pointer.hovered = target;
    for (Object* at : left) {
        if (Holds(entered, at)) {
            break;
        }
        Send<IPointerExitHandler>(at, [&data](auto& h) { h.OnPointerExit(data); });
    }
    for (Object* at : entered) {
        if (Holds(left, at)) {
            break;
        }
        Send<IPointerEnterHandler>(at, [&data](auto& h) { h.OnPointerEnter(data); });
    }
}

} // namespace Platform
