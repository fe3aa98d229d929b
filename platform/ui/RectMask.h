#pragma once
// RectMask: what lies under it (itself included) is drawn and pressed only inside its rectangle.
// A scroll view clips its content with one on its viewport.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <optional>
#include <vector>

namespace Platform {

class RectMask final : public Component {
public:
    // The rectangles of every enabled mask from the object up, intersected; none when unmasked.
    static std::optional<PixelRect> ClipFor(const Object& object);
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    static bool Contains(const PixelRect& rect, Vector2 point);
    // What of `rect` lies outside `hole`, as up to four bands (above, below, left, right).
    static std::vector<PixelRect> Subtract(const PixelRect& rect, const PixelRect& hole);
};

} // namespace Platform
