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
    return clip;
}

PixelRect RectMask::Intersect(const PixelRect& a, const PixelRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool RectMask::Contains(const PixelRect& rect, Vector2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
           point.y <= rect.y + rect.height;
}

} // namespace Platform
