/*
 * Looks up a run by its text, size and style, and on a miss renders it with SDL_ttf and uploads
 * the result as a texture. A failed run is stored as well, with no texture and zero size, so Get
 * has a reference to return either way.
 */
#include "platform/backend/sdl/TextCache.h"

#include "platform/services/Log.h"

namespace Platform {

TextCache::TextCache(SDL_Renderer& renderer, const SdlFontMetrics& fonts)
    : renderer(renderer), fonts(fonts), runs(MAX_IDLE_FRAMES) {}

const RasterisedText& TextCache::Get(const std::string& text, FontFamily family, bool bold, bool italic,
                                     int physicalSize) {
    auto key = std::tuple(text, physicalSize, bold, italic, family);
    if (RasterisedText* cached = runs.Find(key)) {
        return *cached;
    }
    return runs.Insert(std::move(key), Rasterise(text, family, bold, italic, physicalSize));
}

RasterisedText TextCache::Rasterise(const std::string& text, FontFamily family, bool bold, bool italic,
                                    int physicalSize) {
    TTF_Font* font = fonts.Font(family, bold, italic, physicalSize);
    if (!font) {
        return {};
    }
    // Counted only once a font is there, so runs without one do not add to the total.
    ++rasterisations;
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    TexturePtr texture = surface ? MakeTexture(renderer, *surface) : nullptr;
    if (!texture) {
        // Kept as an empty run, so the failure is reported once while the text stays on screen.
        Log::Error("Could not draw the text '" + text + "': " + TTF_GetError());
        return {};
    }
    // The surface is still alive after the upload, so the run's size comes from it.
    return {std::move(texture), surface->w, surface->h};
}

} // namespace Platform
