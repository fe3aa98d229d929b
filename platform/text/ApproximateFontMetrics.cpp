#include "platform/text/ApproximateFontMetrics.h"

#include <algorithm>

namespace Platform {

float ApproximateFontMetrics::Width(std::string_view utf8, const TextStyle& style) const {
    // Count code points: every byte that is not a UTF-8 continuation byte starts one.
    const auto codePoints = std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const float advance =
        style.family == FontFamily::Mono ? MONO_ADVANCE : (style.bold ? BOLD_ADVANCE : ADVANCE);
    return static_cast<float>(codePoints) * style.pixelSize * advance;
}

} // namespace Platform
