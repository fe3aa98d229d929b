#pragma once
// Image: a sprite (or a plain colour) filling its rectangle on the interface canvas.

#include "platform/ui/Graphic.h"

#include <string>

namespace Platform {

class Image final : public Graphic {
public:
    std::string sprite; // art name ("door_up" is content/art/door_up.svg); empty: a plain colour

    void Draw(DrawContext& context) const override;
};

} // namespace Platform
