#include "framework/saves/SaveKeys.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Vog::Saves {
namespace {

struct Cache {
    bool loaded = false;
    std::optional<SaveKeyMaterial> material;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

} // namespace

const SaveKeyMaterial* SaveKeys::Get() {
    Cache& cache = TheCache();
    if (!cache.loaded) {
        cache.material = Load();
        cache.loaded = true;
    }
    return cache.material ? &*cache.material : nullptr;
}

void SaveKeys::Forget() {
    TheCache() = {};
}

std::optional<SaveKeyMaterial> SaveKeys::Load() {
    const auto config = Platform::Resources::LoadJson(CONFIG_PATH);
    std::string passText;
    std::string salt;
    std::string iv;
    SaveKeyMaterial material;
    unsigned iterations = 0;
    std::size_t keyLength = 0;
    // The values themselves never reach the log; only which one is missing.
    const bool complete = config && Platform::ReadIfPresent(*config, "passText", passText) &&
                          Platform::ReadIfPresent(*config, "salt", salt) &&
                          Platform::ReadIfPresent(*config, "initialisationVector", iv) &&
                          Platform::ReadIfPresent(*config, "checkText", material.checkText) &&
                          Platform::ReadIfPresent(*config, "iterations", iterations) &&
                          Platform::ReadIfPresent(*config, "keyLength", keyLength);
    if (!complete || iv.size() != Platform::Crypto::AES_BLOCK_SIZE) {
        Platform::Log::Error(std::string(CONFIG_PATH) +
                             ": the save keys are missing or incomplete; saves cannot be read or written");
        return std::nullopt;
    }
    material.key = Platform::Crypto::Pbkdf2HmacSha1(Platform::Crypto::ToBytes(passText),
                                                   Platform::Crypto::ToBytes(salt), iterations, keyLength);
    material.initialisationVector = Platform::Crypto::ToBytes(iv);
    if (material.key.empty()) {
        return std::nullopt;
    }
    return material;
}

} // namespace Vog::Saves
