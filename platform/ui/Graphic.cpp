/*
 * Settles for any shown graphic whether a press lands on it and with what rectangle, colour and
 * clip it is drawn. Canvas, groups and masks are asked afresh on each call and nothing is kept, so
 * a change above the object counts at the next press or draw.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

namespace Platform {

RectTransform& Graphic::Rect() const {
    return RectTransform::Of(GetObject());
}

int Graphic::SortingOrder() const {
    const Canvas* canvas = Canvas::Of(GetObject());
    return canvas ? canvas->sortingOrder : 0;
}

bool Graphic::OnEnabledCanvas() const {
    const Canvas* canvas = Canvas::Of(GetObject());
    return canvas && canvas->IsActiveAndEnabled();
}

bool Graphic::IsRaycastHit(Vector2 screen) const {
    if (!raycastTarget || !IsActiveAndEnabled() || !OnEnabledCanvas() ||
        !RectMask::Contains(Rect().Rect(), screen)) {
        return false;
    }
    return InsideClip(screen) && CanvasGroup::BlocksRaycastsAt(GetObject());
}

bool Graphic::InsideClip(Vector2 screen) const {
    const auto clip = RectMask::ClipFor(GetObject());
    return !clip || RectMask::Contains(*clip, screen);
}

std::optional<Graphic::DrawState> Graphic::PrepareDraw() const {
    const float alpha = CanvasGroup::AlphaAt(GetObject());
    // The tint's own alpha is not tested here; only the groups' fading ends the drawing early.
    if (!OnEnabledCanvas() || alpha <= 0) {
        return std::nullopt;
    }
    const RectTransform& rect = Rect();
    return DrawState{rect.Rect(), rect.ScreenScale(), rect.Rotation(), tint.WithAlpha(tint.a * alpha),
                     RectMask::ClipFor(GetObject())};
}

} // namespace Platform
