/*
 * Draws a graphic in its own rectangle except where the nearest active mask among its ancestors
 * lies. Draw and InsideClip both take their area from VisibleParts, which works it out anew on
 * each call, so a moved mask needs no notification.
 */
#include "framework/gui/InvertedMask.h"

#include "platform/core/Object.h"
#include "platform/ui/RectMask.h"

#include <algorithm>

namespace Vog::Gui {

// The walk starts at the parent, so a mask on this object itself does not count, and an inactive
// mask is passed over. With no mask found both fields stay empty and the whole rectangle is drawn.
InvertedMask::Masks InvertedMask::FindMasks() const {
    for (const Platform::Object* at = GetObject().Parent(); at; at = at->Parent()) {
        const auto* mask = at->GetComponent<Platform::RectMask>();
        const auto* rect = at->GetComponent<Platform::RectTransform>();
        if (mask && rect && mask->IsActiveAndEnabled()) {
            const Platform::Object* above = at->Parent();
            return {rect->Rect(), above ? Platform::RectMask::ClipFor(*above) : std::nullopt};
        }
    }
    return {};
}

std::vector<Platform::PixelRect> InvertedMask::VisibleParts() const {
    const Masks masks = FindMasks();
    Platform::PixelRect own = Rect().Rect();
    // Masks further up still clip in the normal way, so they narrow the rectangle before the hole
    // is cut out of it.
    if (masks.outer) {
        own = Platform::RectMask::Intersect(own, *masks.outer);
    }
    if (own.width <= 0 || own.height <= 0) {
        return {};
    }
    return masks.hole ? Platform::RectMask::Subtract(own, *masks.hole)
                      : std::vector<Platform::PixelRect>{own};
}

void InvertedMask::Draw(Platform::DrawContext& context) const {
    const auto state = PrepareDraw();
    if (!state || color.a <= 0) {
        return;
    }
    Platform::QuadCommand quad;
    quad.sprite = sprite;
    quad.rect = state->rect;
    quad.rotationDegrees = state->rotation;
    quad.color = color * state->multiplier;
    // One quad, clipped to each part, so a sprite keeps its place across the cut.
    for (const Platform::PixelRect& part : VisibleParts()) {
        context.list->Add(quad, part);
    }
}

bool InvertedMask::InsideClip(Platform::Vector2 screen) const {
    const auto parts = VisibleParts();
    return std::any_of(parts.begin(), parts.end(), [screen](const Platform::PixelRect& part) {
        return Platform::RectMask::Contains(part, screen);
    });
}

} // namespace Vog::Gui
