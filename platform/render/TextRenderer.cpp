/*
 * Measures a line of world text in pixels and queues it centred on its object.
 */
#include "platform/render/TextRenderer.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/text/ApproximateFontMetrics.h"

namespace Platform {

void TextRenderer::Draw(DrawContext& context) const {
    if (!context.camera || !context.list || text.empty()) {
        return;
    }
    // Stands in when the context brings no font metrics, so the text can still be centred.
    static const ApproximateFontMetrics approximate;
    const IFontMetrics& fonts = context.fonts ? *context.fonts : approximate;
    const Camera& camera = *context.camera;
    // Only the vertical scale sizes the text: 0.4 units at scale 1 and 60 pixels a unit gives 24
    // pixels.
    const float scale = GetObject().LossyScale().y;
    const TextStyle style{size * scale * camera.PixelsPerUnit(), bold, false};
    const Vector2 centre = camera.WorldToScreen(GetObject().Position());

    TextCommand command;
    command.text = text;
    // The command wants the top left corner, hence half the measured width and height are taken
    // off.
    command.position = {centre.x - fonts.Width(text, style) / 2, centre.y - fonts.LineHeight(style) / 2};
    command.pixelSize = style.pixelSize;
    command.bold = bold;
    command.color = color;
    context.list->Add(std::move(command));
}

} // namespace Platform
