#pragma once
// Rich text: the markup our labels understand, parsed into spans of one style each.
//
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   <b> ... </b>   <i> ... </i>
//   <size=N> ... </size>
//   <sprite name=X> or <sprite="X">, either with index=N: an inline sprite, one line high, picture N
//   (0 when not given) of sprite X in the label's sprite set (see SpriteAssets)
//
// Texts come from content and locale files, so nothing here trusts them: a tag that cannot be read
// (unknown, a bad value, an unclosed "<", a closing tag with nothing open) is shown as written.

#include "platform/render/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct RichStyle {
    std::optional<Color> color; // none: the label's own colour
    bool bold = false;
    bool italic = false;
    std::optional<float> size; // none: the label's font size
    bool operator==(const RichStyle&) const = default;
};

struct TextSpan {
    std::string text;   // UTF-8, may hold line breaks; empty for an inline sprite
    std::string sprite; // the name of an inline sprite
    RichStyle style;
    int spriteIndex = 0; // which picture of the sprite

    bool IsSprite() const { return !sprite.empty(); }
    bool operator==(const TextSpan&) const = default;
};

class RichText {
public:
    // Larger sizes are refused, so a typo in a locale file cannot ask for a font the size of a house.
    static constexpr float MAX_TAG_SIZE = 1000;
    // No sheet of ours has that many pictures; a longer number is a typo.
    static constexpr int MAX_SPRITE_INDEX = 999;

    // Neighbouring text of the same style comes back as one span.
    static std::vector<TextSpan> Parse(std::string_view markup);
};

} // namespace Platform
