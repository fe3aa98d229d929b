#pragma once
// InvertedMask: an image that shows only where the mask enclosing it does not, a dark veil with a
// window cut out where the mask lies (a highlighted button). Presses follow what is drawn: the veil
// catches them, the window lets them through.

#include "platform/ui/Graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace Vog::Gui {

class InvertedMask final : public Platform::Graphic {
public:
    std::string sprite; // art name; empty: a plain colour

    // The screen rectangles it draws in: its own, less the enclosing mask's, within the masks above it.
    std::vector<Platform::PixelRect> VisibleParts() const;
    void Draw(Platform::DrawContext& context) const override;

protected:
    bool InsideClip(Platform::Vector2 screen) const override;

private:
    // The nearest mask above this object, and the clip of the masks above that one.
    struct Masks {
        std::optional<Platform::PixelRect> hole;
        std::optional<Platform::PixelRect> outer;
    };
    Masks FindMasks() const;
};

} // namespace Vog::Gui
