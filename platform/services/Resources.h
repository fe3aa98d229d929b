#pragma once
// Read-only content assets by path under the content root: "Locales/en-US" is
// <content root>/Locales/en-US.json. A missing or malformed asset is logged with its path and yields
// nullopt; paths that would leave the content root are refused. Main thread only.

#include "platform/services/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources {
public:
    // Defaults to the "content" folder beside the executable.
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();

    // Tries the path as given when it has an extension, then with ".json", then with ".txt".
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<Json> LoadJson(std::string_view path);
};

} // namespace Platform
