/*
 * Parses hex colour text two digits at a time, giving up at the first bad pair.
 */
#include "platform/render/Color.h"

#include <charconv>

namespace Platform {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // For "1G" from_chars reads the 1 and reports success, so the end position must be checked
        // too.
        if (error != std::errc{} || end != text.data() + i + 2) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Platform
