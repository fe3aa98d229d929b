/*
 * Turns the sprite sets of a content file into engine sprite assets and records their names.
 * Errors are contained at the level where they occur: a bad root ends the read, a bad set is
 * skipped, and a bad sprite is dropped from its set.
 */
#include "framework/gui/TextSpriteAssets.h"

#include "framework/managers/ContentManager.h"
#include "platform/services/Log.h"
#include "platform/text/SpriteAssets.h"

#include <algorithm>
#include <optional>

namespace Vog::Gui {
namespace {

using Platform::Json;

// A picture's art name, or a sheet of them; none (and the reason logged) for anything else.
std::optional<std::vector<std::string>> PicturesOf(const Json& entry, const std::string& where) {
    // A single name becomes a list of one, so both forms share one check. One empty or non-string
    // item rejects the whole list, as does an empty list.
    const Json pictures = entry.is_array() ? entry : Json::array({entry});
    const bool named = !pictures.empty() && std::all_of(pictures.begin(), pictures.end(), [](const Json& picture) {
        return picture.is_string() && !picture.get<std::string>().empty();
    });
    if (!named) {
        Platform::Log::Error(where + ": expected an art name or a list of them, got " + entry.dump());
        return std::nullopt;
    }
    return pictures.get<std::vector<std::string>>();
}

} // namespace

void TextSpriteAssets::Read(const Json& json, std::string_view source) {
    const auto sets = json.find("sets");
    if (sets == json.end() || !sets->is_object()) {
        Platform::Log::Error(std::string(source) + ": sets: expected an object of sprite sets");
        return;
    }
    for (const auto& [name, entries] : sets->items()) {
        const std::string where = std::string(source) + ": sets." + name;
        if (!entries.is_object()) {
            Platform::Log::Error(where + ": expected an object of sprites");
            continue;
        }
        Platform::SpriteAsset asset{name, {}};
        for (const auto& [sprite, entry] : entries.items()) {
            if (auto pictures = PicturesOf(entry, where + "." + sprite)) {
                asset.sprites.emplace(sprite, std::move(*pictures));
            }
        }
        // A set is registered even if none of its sprites could be read. The asset is moved away
        // here, so the name below comes from the JSON key.
        Platform::SpriteAssets::Register(std::move(asset));
        setNames.push_back(name);
    }
}

void TextSpriteAssets::Load() {
    Managers::ContentManager::OpenContentData<TextSpriteAssets>();
}

} // namespace Vog::Gui
