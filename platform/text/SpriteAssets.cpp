/*
 * Keeps the registered sprite sets in one process-wide registry and looks up art names in it.
 * Resolve goes through Find, and each failed lookup ends in Missing, which logs it once. Register
 * and Clear both empty the list of logged failures and raise the version.
 */
#include "platform/text/SpriteAssets.h"

#include "platform/services/Log.h"

#include <set>

namespace Platform {
namespace {

struct Registry {
    std::map<std::string, SpriteAsset, std::less<>> assets;
    std::set<std::string, std::less<>> warned;
    std::uint64_t version = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// Always returns none, so Resolve can hand its result straight on. insert reports true only for a
// new key, which limits the warning to the first time.
std::optional<std::string> Missing(std::string_view assetName, std::string_view name, int index,
                                   const std::string& what) {
    const std::string key = std::string(assetName) + "/" + std::string(name) + "/" + std::to_string(index);
    if (State().warned.insert(key).second) {
        Log::Warning(what + " - the sprite is not drawn");
    }
    return std::nullopt;
}

} // namespace

void SpriteAssets::Register(SpriteAsset asset) {
    Registry& state = State();
    // Copied first, because the asset is moved into the map by the same call.
    std::string name = asset.name;
    state.assets.insert_or_assign(std::move(name), std::move(asset));
    state.warned.clear();
    ++state.version;
}

const SpriteAsset* SpriteAssets::Find(std::string_view name) {
    const auto found = State().assets.find(name);
    // The pointer holds until Clear; registering the same name again changes the set behind it.
    return found == State().assets.end() ? nullptr : &found->second;
}

void SpriteAssets::Clear() {
    State().assets.clear();
    State().warned.clear();
    // Counted on, not reset, so a version seen earlier can't come up again.
    ++State().version;
}

std::optional<std::string> SpriteAssets::Resolve(std::string_view assetName, std::string_view name, int index) {
    const std::string sprite = "sprite " + std::string(name) + " index " + std::to_string(index);
    if (assetName.empty()) {
        return index == 0 ? std::optional(std::string(name))
                          : Missing(assetName, name, index, "A label without a sprite set has no " + sprite);
    }
    const SpriteAsset* asset = Find(assetName);
    if (!asset) {
        return Missing(assetName, name, index, "No sprite set " + std::string(assetName) + " for " + sprite);
    }
    const auto found = asset->sprites.find(name);
    // With three pictures, indices 0 to 2 pass.
    if (found == asset->sprites.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size()) {
        return Missing(assetName, name, index, "Sprite set " + std::string(assetName) + " has no " + sprite);
    }
    return found->second[static_cast<std::size_t>(index)];
}

std::uint64_t SpriteAssets::Version() {
    return State().version;
}

} // namespace Platform
