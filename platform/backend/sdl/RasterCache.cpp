#include "platform/backend/sdl/RasterCache.h"

#include "platform/services/Crypto.h"
#include "platform/services/Files.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Platform {
namespace {

constexpr char MAGIC[4] = {'G', 'H', 'R', '1'};
constexpr std::size_t HEADER_SIZE = sizeof(MAGIC) + 2 * sizeof(std::uint32_t);
constexpr int BYTES_PER_PIXEL = 4;
// Larger than any art is drawn: a side past it is a damaged file.
constexpr std::uint32_t LARGEST_SIDE = 1 << 14;

std::filesystem::path FromVariable(const char* name, const char* below) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) / below : std::filesystem::path();
}

} // namespace

std::filesystem::path RasterCache::UserFolder() {
    std::filesystem::path base = FromVariable("XDG_CACHE_HOME", "");
    if (base.empty()) {
        base = FromVariable("HOME", ".cache");
    }
    return base.empty() ? base : base / "gloomhall" / "art";
}

std::filesystem::path RasterCache::FileFor(std::string_view svg, int width, int height) const {
    const std::string hash = Crypto::Sha1Hex(Crypto::ToBytes(svg));
    return folder / (hash + "_" + std::to_string(width) + "x" + std::to_string(height) + ".argb");
}

// The pixels are read straight into the surface that is drawn: art for the first screen comes from here
// on every start but the first, so no copy of it is made on the way.
SurfacePtr RasterCache::Load(std::string_view svg, int width, int height) const {
    if (!Keeps()) {
        return nullptr;
    }
    const RWopsPtr file(SDL_RWFromFile(FileFor(svg, width, height).c_str(), "rb"));
    char header[HEADER_SIZE];
    if (!file || SDL_RWread(file.get(), header, HEADER_SIZE, 1) != 1 ||
        std::memcmp(header, MAGIC, sizeof(MAGIC)) != 0) {
        return nullptr;
    }
    std::uint32_t size[2] = {};
    std::memcpy(size, header + sizeof(MAGIC), sizeof(size));
    // Sides are checked before anything is allocated, and against the file's true length, so a damaged
    // header never asks for more memory than the file holds pixels.
    const Sint64 fileBytes = SDL_RWsize(file.get());
    const std::uint64_t pixelBytes = fileBytes > Sint64(HEADER_SIZE) ? std::uint64_t(fileBytes) - HEADER_SIZE : 0;
    const std::uint64_t rowBytes = std::uint64_t(size[0]) * BYTES_PER_PIXEL;
    if (size[0] == 0 || size[1] == 0 || size[0] > LARGEST_SIDE || size[1] > LARGEST_SIDE ||
        pixelBytes != rowBytes * size[1]) {
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, int(size[0]), int(size[1]), 32, SDL_PIXELFORMAT_ARGB8888));
    const bool read = surface && std::uint64_t(surface->pitch) == rowBytes &&
                      SDL_RWread(file.get(), surface->pixels, std::size_t(pixelBytes), 1) == 1;
    return read ? std::move(surface) : nullptr;
}

void RasterCache::Store(std::string_view svg, int width, int height, SDL_Surface& surface) const {
    if (!Keeps()) {
        return;
    }
    const SurfacePtr pixels(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels || !Files::CreateDirectories(folder)) {
        return; // a cache that cannot be written only costs the next start its time
    }
    const std::size_t rowBytes = std::size_t(pixels->w) * BYTES_PER_PIXEL;
    const std::uint32_t size[2] = {std::uint32_t(pixels->w), std::uint32_t(pixels->h)};
    std::string bytes(MAGIC, sizeof(MAGIC));
    bytes.append(reinterpret_cast<const char*>(size), sizeof(size));
    for (int y = 0; y < pixels->h; ++y) {
        bytes.append(static_cast<const char*>(pixels->pixels) + std::size_t(y) * std::size_t(pixels->pitch),
                     rowBytes);
    }
    Files::WriteAtomic(FileFor(svg, width, height), bytes);
}

} // namespace Platform
