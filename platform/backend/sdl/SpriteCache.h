#pragma once
// SpriteCache: the game's SVG art rasterised by SDL_image at the size it is drawn, so it stays sharp
// on any screen; one texture per name and pixel size while it is in use. Art that is missing or
// unreadable shows a magenta and black checker and is reported once, not once a frame.

#include "platform/backend/sdl/FrameCache.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace Platform {

class SpriteCache {
public:
    static constexpr std::uint64_t MAX_IDLE_FRAMES = 300;
    // A bigger request (a runaway scale) is rasterised at this size and stretched.
    static constexpr int LARGEST_SIDE = 4096;

    SpriteCache(SDL_Renderer& renderer, std::filesystem::path artFolder);

    // `name` is art/<name>.svg; the size is in physical pixels. Null only when not even the placeholder
    // could be made.
    SDL_Texture* Get(const std::string& name, int width, int height);
    void EndFrame() { textures.EndFrame(); }
    // Keeps rasterised art on disk for the next run too.
    void KeepOnDisk(RasterCache cache) { diskCache = std::move(cache); }
    // SVGs rasterised, not counting art loaded from the disk cache.
    std::uint64_t Rasterisations() const { return rasterisations; }

private:
    TexturePtr Rasterise(const std::string& name, int width, int height);

    SDL_Renderer& renderer;
    std::filesystem::path artFolder;
    FrameCache<std::tuple<std::string, int, int>, TexturePtr> textures;
    std::set<std::string, std::less<>> missing;
    TexturePtr placeholder;
    RasterCache diskCache;
    std::uint64_t rasterisations = 0;
};

} // namespace Platform
