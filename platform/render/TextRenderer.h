#pragma once
// TextRenderer: one line of plain text in the world, centred on its object and sized in world units,
// for short hints that belong to a world object rather than to the interface.

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Drawable.h"

#include <string>

namespace Platform {

class TextRenderer : public Component, public IDrawable {
public:
    std::string text;  // plain text; rich-text tags are not read
    float size = 0.4f; // the font's pixel size, in world units
    Color color;
    bool bold = false;
    int sortingOrder = 0;

    DrawLayer Layer() const override { return DrawLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    // Nothing without a camera or without text.
    void Draw(DrawContext& context) const override;
};

} // namespace Platform
