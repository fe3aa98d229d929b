#pragma once
// IFontMetrics: how wide a run of text is in the game's font, supplied by the back-end (SDL_ttf with
// DejaVu Sans in a window or off-screen; a fixed-advance approximation headless).

#include <string_view>

namespace Platform {

struct TextStyle {
    float pixelSize = 16;
    bool bold = false;
    bool italic = false;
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
