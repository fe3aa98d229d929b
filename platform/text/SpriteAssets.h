#pragma once
// Sprite sets: the named tables through which a label's inline sprites find their art. A set maps a
// sprite name to one picture or to a sheet of them (index 0 is the first); a label names the set it
// draws from, and a label without one takes a sprite's name as the art's own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct SpriteAsset {
    std::string name;
    // Sprite name -> its pictures (art names) in index order.
    std::map<std::string, std::vector<std::string>, std::less<>> sprites;
};

class SpriteAssets {
public:
    // Replaces a set of the same name.
    static void Register(SpriteAsset asset);
    static const SpriteAsset* Find(std::string_view name);
    static void Clear();
    // The art of picture `index` of sprite `name` in set `assetName` (empty: `name` itself, index 0
    // only). None when there is no such art, with one warning for each set, name and index, since a
    // label asks again at every layout.
    static std::optional<std::string> Resolve(std::string_view assetName, std::string_view name, int index);
    // Changes with every registration, so labels know to look their sprites up again.
    static std::uint64_t Version();
};

} // namespace Platform
