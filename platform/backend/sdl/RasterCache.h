#pragma once
// RasterCache: art already rasterised, kept on disk between runs, so a second start loads pixels
// instead of rasterising SVG. One file per SVG content and pixel size (the size carries the display
// scale): raw ARGB pixels behind a small header, named by the SHA-1 of the SVG, so edited art never
// meets stale pixels. A file that is missing, short or foreign is simply rasterised again.

#include "platform/backend/sdl/SdlHandles.h"

#include <filesystem>
#include <string_view>

namespace Platform {

class RasterCache {
public:
    // An empty folder keeps nothing.
    explicit RasterCache(std::filesystem::path folder = {}) : folder(std::move(folder)) {}

    // $XDG_CACHE_HOME/gloomhall/art, else ~/.cache/gloomhall/art; empty when neither is known.
    static std::filesystem::path UserFolder();

    bool Keeps() const { return !folder.empty(); }
    // The pixels kept for this SVG asked for at this size, or none.
    SurfacePtr Load(std::string_view svg, int width, int height) const;
    void Store(std::string_view svg, int width, int height, SDL_Surface& surface) const;

private:
    std::filesystem::path FileFor(std::string_view svg, int width, int height) const;

    std::filesystem::path folder;
};

} // namespace Platform
