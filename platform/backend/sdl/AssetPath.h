#pragma once
// Where a named asset of the build's content lives ("door_up" in art/ is art/door_up.svg). Names come
// from content files, so one that would leave its folder is refused.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

std::optional<std::filesystem::path> AssetPath(const std::filesystem::path& folder, std::string_view name,
                                               std::string_view extension);

} // namespace Platform
