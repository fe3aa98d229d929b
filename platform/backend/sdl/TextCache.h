#pragma once
// TextCache: text runs rasterised by SDL_ttf, kept while they are shown, so an unchanged label is not
// drawn again each frame. Runs are rasterised in white and tinted when drawn, so a label whose colour
// fades or flashes still costs one rasterisation.

#include "platform/backend/sdl/FrameCache.h"
#include "platform/backend/sdl/SdlFontMetrics.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Platform {

struct RasterisedText {
    TexturePtr texture; // none when the font is missing or nothing could be drawn
    int width = 0;      // physical pixels
    int height = 0;
};

class TextCache {
public:
    static constexpr std::uint64_t MAX_IDLE_FRAMES = 300;

    TextCache(SDL_Renderer& renderer, const SdlFontMetrics& fonts);

    const RasterisedText& Get(const std::string& text, FontFamily family, bool bold, bool italic,
                              int physicalSize);
    void EndFrame() { runs.EndFrame(); }
    std::uint64_t Rasterisations() const { return rasterisations; }
    std::size_t Size() const { return runs.Size(); }

private:
    RasterisedText Rasterise(const std::string& text, FontFamily family, bool bold, bool italic,
                             int physicalSize);

    SDL_Renderer& renderer;
    const SdlFontMetrics& fonts;
    FrameCache<std::tuple<std::string, int, bool, bool, FontFamily>, RasterisedText> runs;
    std::uint64_t rasterisations = 0;
};

} // namespace Platform
