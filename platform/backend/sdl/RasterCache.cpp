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

SurfacePtr RasterCache::Load(std::string_view svg, int width, int height) const {
    if (!Keeps()) {
        return nullptr;
    }
    const std::filesystem::path file = FileFor(svg, width, height);
    const std::optional<std::string> bytes = Files::Exists(file) ? Files::ReadText(file) : std::nullopt;
    if (!bytes || bytes->size() < HEADER_SIZE || std::memcmp(bytes->data(), MAGIC, sizeof(MAGIC)) != 0) {
        return nullptr;
    }
    std::uint32_t size[2] = {};
    std::memcpy(size, bytes->data() + sizeof(MAGIC), sizeof(size));
    const std::size_t rowBytes = std::size_t(size[0]) * BYTES_PER_PIXEL;
    if (size[0] == 0 || size[1] == 0 || bytes->size() != HEADER_SIZE + rowBytes * size[1]) {
        return nullptr;
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, int(size[0]), int(size[1]), 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; surface && y < surface->h; ++y) {
        std::memcpy(static_cast<char*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch),
                    bytes->data() + HEADER_SIZE + std::size_t(y) * rowBytes, rowBytes);
    }
    return surface;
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
