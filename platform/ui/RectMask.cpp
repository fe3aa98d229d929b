/*
 * Works out which part of the screen an object may show in, by narrowing a clip through its masked
 * ancestors. The rest is rectangle arithmetic in the same space, with y growing downwards.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform {

std::optional<PixelRect> RectMask::ClipFor(const Object& object) {
    std::optional<PixelRect> clip;
    for (const Object* at = &object; at; at = at->Parent()) {
        const auto* mask = at->GetComponent<RectMask>();
        const auto* rect = at->GetComponent<RectTransform>();
        if (mask && rect && mask->IsActiveAndEnabled()) {
            clip = clip ? Intersect(*clip, rect->Rect()) : rect->Rect();
        }
    }
    // Still empty when no mask was met, which differs from a clip of zero size, where masks leave
    // no area.
    return clip;
}

PixelRect RectMask::Intersect(const PixelRect& a, const PixelRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a zero width or height, never a negative one.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool RectMask::Contains(const PixelRect& rect, Vector2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
           point.y <= rect.y + rect.height;
}

std::vector<PixelRect> RectMask::Subtract(const PixelRect& rect, const PixelRect& hole) {
    const PixelRect cut = Intersect(rect, hole);
    if (cut.width <= 0 || cut.height <= 0) {
        return {rect};
    }
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    const float cutRight = cut.x + cut.width;
    const float cutBottom = cut.y + cut.height;
    // The bands above and below take the full width and the side bands only the cut's height, so
    // none overlap. A 100 by 100 rectangle with a 20 by 20 hole in its middle gives two bands of
    // 100 by 40 and two of 40 by 20.
    const PixelRect bands[] = {
        {rect.x, rect.y, rect.width, cut.y - rect.y},
        {rect.x, cutBottom, rect.width, bottom - cutBottom},
        {rect.x, cut.y, cut.x - rect.x, cut.height},
        {cutRight, cut.y, right - cutRight, cut.height},
    };
    std::vector<PixelRect> outside;
    for (const PixelRect& band : bands) {
        if (band.width > 0 && band.height > 0) {
            outside.push_back(band);
        }
    }
    return outside;
}

} // namespace Platform
