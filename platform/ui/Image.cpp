#include "platform/ui/Image.h"

namespace Platform {

void Image::Draw(DrawContext& context) const {
    const auto state = PrepareDraw();
    if (!state || color.a <= 0) {
        return; // a clear image still catches presses, but there is nothing to draw
    }
    QuadCommand quad;
    quad.sprite = sprite;
    quad.rect = state->rect;
    quad.rotationDegrees = state->rotation;
    quad.color = color * state->multiplier;
    context.list->Add(std::move(quad), state->clip);
}

} // namespace Platform
