#pragma once
// Pointer notifications: what the EventSystem tells interface components about fingers. A component
// implements the handlers it cares about; a notification goes to the object a finger landed on, or
// its nearest ancestor with such a handler.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform {

struct PointerEventData {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin top left, y down
    Vector2 pressPosition; // where the finger went down
    Vector2 delta;         // moved since last frame
    Ref<Object> pressed;   // the object the finger went down on
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Released over the object it went down on, without dragging.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A finger came over the object (going down on it counts) or left it (lifting counts). Phones have
// no hover: these only tell a held finger sliding on and off a control.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Drags go to the nearest IDragHandler above where the finger went down; begin and end go to that
// same object when it implements them.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace Platform
