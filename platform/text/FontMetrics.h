#pragma once
// IFontMetrics: how wide a run of text is in the game's font, supplied by the back-end (SDL_ttf with
// DejaVu Sans in a window or off-screen; a fixed-advance approximation headless). Text is set in the
// proportional face unless it asks for the monospace one (DejaVu Sans Mono), where every letter
// advances alike: the developer console's columns line up.

#include "platform/services/EnumNames.h"

#include <string_view>

namespace Platform {

enum class FontFamily { Sans, Mono };
GLOOMHALL_ENUM_NAMES(FontFamily, Sans, Mono)

struct TextStyle {
    float pixelSize = 16;
    bool bold = false;
    bool italic = false;
    FontFamily family = FontFamily::Sans;
    bool operator==(const TextStyle&) const = default;
};

class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    // Advance width of a UTF-8 run, in pixels.
    virtual float Width(std::string_view utf8, const TextStyle& style) const = 0;
    // Distance between two baselines.
    virtual float LineHeight(const TextStyle& style) const = 0;
};

} // namespace Platform
