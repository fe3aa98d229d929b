#pragma once
// SdlFontMetrics: the game's fonts through SDL_ttf: DejaVu Sans in four styles and DejaVu Sans Mono,
// upright and bold (the monospace face has no slanted cut in fonts-dejavu-core, so it stays upright). It
// measures text at the size it is drawn (the pixel size times the display scale) and hands the drawing code
// the same fonts, so layout in a window matches what appears. When a font file cannot be read, measuring
// falls back to the fixed-advance approximation and that style draws nothing (logged once per file).

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/text/ApproximateFontMetrics.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

class SdlFontMetrics final : public IFontMetrics {
public:
    static constexpr int LARGEST_PIXEL_SIZE = 512;

    // `fontFolder` holds DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf,
    // DejaVuSans-BoldOblique.ttf, DejaVuSansMono.ttf and DejaVuSansMono-Bold.ttf (the build copies
    // them to content/fonts/).
    explicit SdlFontMetrics(std::filesystem::path fontFolder);
    ~SdlFontMetrics() override;
    SdlFontMetrics(const SdlFontMetrics&) = delete;
    SdlFontMetrics& operator=(const SdlFontMetrics&) = delete;

    float Width(std::string_view utf8, const TextStyle& style) const override;
    float LineHeight(const TextStyle& style) const override;

    void SetDisplayScale(float scale) { displayScale = scale; }
    float DisplayScale() const { return displayScale; }
    // The drawn size in physical pixels: rounded, within 1..LARGEST_PIXEL_SIZE.
    static int PhysicalSize(float pixelSize, float scale);
    // The style's font at a physical pixel size; null when its file cannot be read.
    TTF_Font* Font(FontFamily family, bool bold, bool italic, int physicalSize) const;

private:
    TTF_Font* FontFor(const TextStyle& style) const;
    const std::string* FaceData(int face) const;

    std::filesystem::path fontFolder;
    bool ready;
    float displayScale = 1;
    // The font files, read on first use; the fonts read from memory that must outlive them.
    static constexpr std::size_t FACE_COUNT = 6;
    mutable std::array<std::optional<std::string>, FACE_COUNT> faces;
    mutable std::array<bool, FACE_COUNT> faceFailed{};
    mutable std::map<std::pair<int, int>, FontPtr> fonts;
    ApproximateFontMetrics fallback;
};

} // namespace Platform
