/*
 * Keeps pictures by name in a registry that RuntimeTextures owns and the handles only watch
 * through weak pointers. Add stores a picture under a fresh id and returns the handle; releasing
 * that handle removes the entry only while the id still matches. Both steps raise the change
 * count. TextureFromBytes joins the back-end's decoding to this registration.
 */
#include "platform/render/RuntimeTextures.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"

#include <utility>

namespace Platform {

std::optional<PixelImage> BlankPicture(int width, int height, int maxSide, std::string& error) {
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "the picture's size " + std::to_string(width) + " x " + std::to_string(height) +
                " is out of range";
        return std::nullopt;
    }
    // Widening before multiplying keeps the byte count out of int arithmetic, which could
    // overflow. The buffer starts as zeros, so every pixel is transparent black.
    return PixelImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
}

struct TextureRegistry {
    std::map<std::string, RuntimeTextures::Entry, std::less<>> entries;
    std::uint64_t lastId = 0;
    std::uint64_t changes = 0;
};

// The members already hold their defaults here, so the Release inside the assignment finds no
// registry and erases nothing.
RuntimeTexture::RuntimeTexture(RuntimeTexture&& other) noexcept {
    *this = std::move(other);
}

RuntimeTexture& RuntimeTexture::operator=(RuntimeTexture&& other) noexcept {
    // Without this test, moving a handle onto itself would release its own picture.
    if (this != &other) {
        Release();
        // The moved-from weak pointer is left empty, so the other handle's destructor cannot
        // release the picture it gave away.
        registry = std::move(other.registry);
        name = std::exchange(other.name, {});
        id = std::exchange(other.id, 0);
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
    }
    return *this;
}

// Calling it twice is harmless: the first call resets the registry pointer, so the second has
// nothing to lock.
void RuntimeTexture::Release() {
    if (const std::shared_ptr<TextureRegistry> owner = registry.lock()) {
        const auto found = owner->entries.find(name);
        // A later registration under the same name is its new owner's to release.
        if (found != owner->entries.end() && found->second.id == id) {
            owner->entries.erase(found);
            ++owner->changes;
        }
    }
    registry.reset();
    name.clear();
    id = 0;
    width = 0;
    height = 0;
}

RuntimeTextures::RuntimeTextures() : registry(std::make_shared<TextureRegistry>()) {}

RuntimeTexture RuntimeTextures::Add(std::string name, PixelImage image) {
    // Ids start at 1, leaving 0 for an empty handle.
    const std::uint64_t id = ++registry->lastId;
    // The size is read before the image is moved into the registry.
    const int width = image.width;
    const int height = image.height;
    registry->entries.insert_or_assign(name, Entry{id, std::make_shared<const PixelImage>(std::move(image))});
    ++registry->changes;
    return RuntimeTexture(registry, std::move(name), id, width, height);
}

// The pointer holds until the entry is erased, and registering the name again changes the entry in
// place. Copy its shared image to keep the old pixels beyond that.
const RuntimeTextures::Entry* RuntimeTextures::Find(std::string_view name) const {
    const auto found = registry->entries.find(name);
    return found != registry->entries.end() ? &found->second : nullptr;
}

std::size_t RuntimeTextures::Live() const {
    return registry->entries.size();
}

std::uint64_t RuntimeTextures::Changes() const {
    return registry->changes;
}

std::optional<RuntimeTexture> TextureFromBytes(std::string name, const std::vector<unsigned char>& bytes,
                                               int maxSide, std::string& error) {
    Backend* backend = Engine::HasCurrent() ? Engine::Current().GetBackend() : nullptr;
    if (!backend) {
        error = "there is no back-end to draw the picture";
        return std::nullopt;
    }
    std::optional<PixelImage> image = backend->DecodeImage(bytes, maxSide, error);
    if (!image) {
        return std::nullopt;
    }
    return backend->Textures().Add(std::move(name), std::move(*image));
}

} // namespace Platform
