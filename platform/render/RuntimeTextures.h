#pragma once
// RuntimeTextures: pictures made while the game runs (one fetched from the web), kept by the back-end
// under a name that quads, images and sprites use as they use art names. A picture stays while the
// handle its owner holds lives; registering a name again replaces its pixels.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Four bytes a pixel, red, green, blue and straight alpha, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Room for a decoded picture, or none with the reason when a side is empty or over `maxSide`.
std::optional<PixelImage> BlankPicture(int width, int height, int maxSide, std::string& error);

class RuntimeTextures;
struct TextureRegistry;

// The owner's hold on one registered picture: moving it moves the hold, dropping it releases the
// picture. Safe to outlive the back-end that registered it.
class RuntimeTexture {
public:
    RuntimeTexture() = default;
    RuntimeTexture(RuntimeTexture&& other) noexcept;
    RuntimeTexture& operator=(RuntimeTexture&& other) noexcept;
    RuntimeTexture(const RuntimeTexture&) = delete;
    RuntimeTexture& operator=(const RuntimeTexture&) = delete;
    ~RuntimeTexture() { Release(); }

    // The sprite name to draw it with; empty once released.
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    void Release();

private:
    friend class RuntimeTextures;
    RuntimeTexture(std::weak_ptr<TextureRegistry> registry, std::string name, std::uint64_t id, int width,
                   int height)
        : registry(std::move(registry)), name(std::move(name)), id(id), width(width), height(height) {}

    std::weak_ptr<TextureRegistry> registry;
    std::string name;
    std::uint64_t id = 0;
    int width = 0;
    int height = 0;
};

class RuntimeTextures {
public:
    struct Entry {
        std::uint64_t id; // new with every registration, so a drawn copy knows it is stale
        std::shared_ptr<const PixelImage> image;
    };

    RuntimeTextures();

    // Registers the pixels under `name`, replacing what it held (whose old hold then releases nothing).
    RuntimeTexture Add(std::string name, PixelImage image);
    const Entry* Find(std::string_view name) const;
    // The pictures registered now.
    std::size_t Live() const;
    // Counts every registration and release, so a back-end that draws only changed frames redraws.
    std::uint64_t Changes() const;

private:
    std::shared_ptr<TextureRegistry> registry;
};

// Decodes PNG or JPEG bytes with the running engine's back-end and registers them under `name`; none,
// with the reason, without a back-end or when the bytes are no whole picture of at most `maxSide`.
std::optional<RuntimeTexture> TextureFromBytes(std::string name, const std::vector<unsigned char>& bytes,
                                               int maxSide, std::string& error);

} // namespace Platform
