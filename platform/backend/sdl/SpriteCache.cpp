#include "platform/backend/sdl/SpriteCache.h"

#include "platform/backend/sdl/AssetPath.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {
namespace {

// SDL_image 2.6.3 keeps the 16 bytes it parsed of an SVG without a size that it then refuses. Its
// frames carry no frame pointers, so no suppression can name the leak; the leak checker looks away
// for this one call, and the result is ours to free at once.
#if defined(__SANITIZE_ADDRESS__)
using SvgLibraryLeak = __lsan::ScopedDisabler;
#else
struct SvgLibraryLeak {};
#endif

SurfacePtr DecodeSvg(SDL_RWops& stream, int width, int height) {
    [[maybe_unused]] const SvgLibraryLeak knownLeak;
    return SurfacePtr(IMG_LoadSizedSVG_RW(&stream, width, height));
}

constexpr int CHECKER_CELLS = 4;
constexpr Uint32 MAGENTA = 0xFFFF00FF; // ARGB
constexpr Uint32 BLACK = 0xFF000000;

// Drawn with nearest-pixel scaling, so its cells stay crisp at any size.
TexturePtr MakePlaceholder(SDL_Renderer& renderer) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, CHECKER_CELLS, CHECKER_CELLS, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int stride = surface->pitch / static_cast<int>(sizeof(Uint32));
    for (int y = 0; y < CHECKER_CELLS; ++y) {
        for (int x = 0; x < CHECKER_CELLS; ++x) {
            pixels[y * stride + x] = (x + y) % 2 == 0 ? MAGENTA : BLACK;
        }
    }
    TexturePtr texture = MakeTexture(renderer, *surface);
    if (texture) {
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    }
    return texture;
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path artFolder)
    : renderer(renderer), artFolder(std::move(artFolder)), textures(MAX_IDLE_FRAMES),
      placeholder(MakePlaceholder(renderer)) {}

SDL_Texture* SpriteCache::Get(const std::string& name, int width, int height) {
    width = std::clamp(width, 1, LARGEST_SIDE);
    height = std::clamp(height, 1, LARGEST_SIDE);
    if (missing.contains(name)) {
        return placeholder.get();
    }
    auto key = std::tuple(name, width, height);
    if (TexturePtr* cached = textures.Find(key)) {
        return cached->get();
    }
    TexturePtr texture = Rasterise(name, width, height);
    if (!texture) {
        missing.insert(name);
        return placeholder.get();
    }
    return textures.Insert(std::move(key), std::move(texture)).get();
}

TexturePtr SpriteCache::Rasterise(const std::string& name, int width, int height) {
    const auto file = AssetPath(artFolder, name, ".svg");
    if (!file) {
        Log::Error("Sprite '" + name + "' is not a name under art/; showing a placeholder");
        return nullptr;
    }
    // SDL opens a folder as if it were a file, and SDL_image then reads it to a crash.
    std::error_code error;
    const std::optional<std::string> svg =
        std::filesystem::is_regular_file(*file, error) ? Files::ReadText(*file) : std::nullopt;
    if (!svg) {
        Log::Error("Sprite '" + name + "' is missing (" + file->string() + "); showing a placeholder");
        return nullptr;
    }
    SurfacePtr surface = diskCache.Load(*svg, width, height);
    if (!surface) {
        ++rasterisations;
        RWopsPtr stream(SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size())));
        surface = stream ? DecodeSvg(*stream, width, height) : nullptr;
        if (surface) {
            diskCache.Store(*svg, width, height, *surface);
        }
    }
    TexturePtr texture = surface ? MakeTexture(renderer, *surface) : nullptr;
    if (!texture) {
        Log::Error("Sprite '" + name + "' could not be drawn from " + file->string() + ": " + IMG_GetError() +
                   "; showing a placeholder");
    }
    return texture;
}

} // namespace Platform
