#pragma once
// IScreenRect: anything laid out on the interface canvas can say where it stands on the screen, so
// the automation driver (and the interface raycast) can aim at it.

#include "platform/core/Math.h"

namespace Platform {

struct ScreenRect {
    Vector2 min; // top left, screen pixels
    Vector2 max; // bottom right
    Vector2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

class IScreenRect {
public:
    virtual ~IScreenRect() = default;
    virtual ScreenRect GetScreenRect() const = 0;
};

} // namespace Platform
