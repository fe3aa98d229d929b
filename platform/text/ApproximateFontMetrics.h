#pragma once
// Font metrics without a font: every character advances the same share of the pixel size. Headless
// runs use it, so layout stays deterministic and needs no font file.

#include "platform/text/FontMetrics.h"

namespace Platform {

class ApproximateFontMetrics final : public IFontMetrics {
public:
    static constexpr float ADVANCE = 0.55f;
    static constexpr float BOLD_ADVANCE = 0.6f;
    // The monospace face's one advance, bold or not.
    static constexpr float MONO_ADVANCE = 0.6f;
    static constexpr float LINE_HEIGHT = 1.2f;

    float Width(std::string_view utf8, const TextStyle& style) const override;
    float LineHeight(const TextStyle& style) const override { return style.pixelSize * LINE_HEIGHT; }
};

} // namespace Platform
