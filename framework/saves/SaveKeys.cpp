/*
 * Loads the save key material from a config resource and keeps it for later calls. Get calls Load
 * once and hands out a pointer into a function-local cache until Forget empties it. Load checks
 * the settings first and derives the key last.
 */
#include "framework/saves/SaveKeys.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Vog::Saves {
namespace {

// The flag is separate from the material so that a failed load is remembered too, and not repeated
// or logged on each Get.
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
    // Pointers handed out by Get must not be used after this.
    TheCache() = {};
}

std::optional<SaveKeyMaterial> SaveKeys::Load() {
    // Read without the usual readers: their messages quote what they could not read, and nothing of
    // this file may reach the log.
    const auto text = Platform::Resources::LoadText(CONFIG_PATH);
    // With exceptions switched off, malformed text gives a discarded value, which is no object, so
    // the lookups below fall back to their defaults.
    const Platform::Json config = text ? Platform::Json::parse(*text, nullptr, false) : Platform::Json();
    const auto textOf = [&config](const char* key) {
        const auto found = config.is_object() ? config.find(key) : config.end();
        return found != config.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    // A missing, negative or fractional number counts as 0.
    const auto countOf = [&config](const char* key) {
        const auto found = config.is_object() ? config.find(key) : config.end();
        return found != config.end() && found->is_number_unsigned() ? found->get<unsigned>() : 0u;
    };
    const std::string passText = textOf("passText");
    const std::string salt = textOf("salt");
    const std::string iv = textOf("initialisationVector");
    SaveKeyMaterial material{{}, Platform::Crypto::ToBytes(iv), textOf("checkText")};
    const unsigned iterations = countOf("iterations");
    const unsigned keyLength = countOf("keyLength");
    // CBC needs an initialisation vector of exactly one cipher block, so its length is tested and
    // not just its presence.
    if (passText.empty() || salt.empty() || material.checkText.empty() || iterations == 0 ||
        iv.size() != Platform::Crypto::AES_BLOCK_SIZE) {
        Platform::Log::Error(std::string(CONFIG_PATH) +
                             ": the save keys are missing or incomplete; saves cannot be read or written");
        return std::nullopt;
    }
    material.key = Platform::Crypto::Pbkdf2HmacSha1(Platform::Crypto::ToBytes(passText),
                                                    Platform::Crypto::ToBytes(salt), iterations, keyLength);
    if (material.key.empty()) {
        return std::nullopt;
    }
    return material;
}

} // namespace Vog::Saves
