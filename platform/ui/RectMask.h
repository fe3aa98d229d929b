#pragma once
// RectMask: what lies under it (itself included) is drawn and pressed only inside its rectangle.
// A scroll view clips its content with one on its viewport.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <optional>

namespace Platform {

class RectMask final : public Component {
public:
    // The rectangles of every enabled mask from the object up, intersected; none when unmasked.
    static std::optional<PixelRect> ClipFor(const Object& object);
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    static bool Contains(const PixelRect& rect, Vector2 point);
};

} // namespace Platform
