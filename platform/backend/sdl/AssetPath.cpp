/*
 * Builds an asset's path from folder, name and extension, or returns none for a refused name.
 */
#include "platform/backend/sdl/AssetPath.h"

#include <algorithm>

namespace Platform {

std::optional<std::filesystem::path> AssetPath(const std::filesystem::path& folder, std::string_view name,
                                               std::string_view extension) {
    const std::filesystem::path relative(name);
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    const bool staysInside = !name.empty() && !relative.has_root_path() &&
                             std::none_of(relative.begin(), relative.end(),
                                          [](const std::filesystem::path& part) { return part == ".."; });
    if (!staysInside) {
        return std::nullopt;
    }
    // Appending keeps dots in the name: "door.v2" with ".svg" gives "door.v2.svg".
    return (folder / relative) += extension;
}

} // namespace Platform
