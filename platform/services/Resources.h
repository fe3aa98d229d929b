#pragma once
// Read-only content assets by path under the content root: "Locales/en-US" is
// <content root>/Locales/en-US.json. A missing or malformed asset is logged with its path and yields
// nullopt; paths that would leave the content root are refused. Main thread only.

#include "platform/services/Json.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources {
public:
    // Defaults to the "content" folder beside the executable.
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();
    // Changes whenever the root is set: what a caller read from the content and keeps is out of date
    // once the version it was read under is not the current one. Cheaper to ask than ContentRoot().
    static std::uint64_t ContentRootVersion();

    // Tries the path as given when it has an extension, then with ".json", then with ".txt".
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<Json> LoadJson(std::string_view path);
    // The same, parsed once and shared for as long as the file stays as it was (same size and time of
    // change): for assets read again and again, such as the figure of every character a level
    // builds. None, logged each time, when the asset is missing or malformed.
    static std::shared_ptr<const Json> SharedJson(std::string_view path);
};

// What was read out of a shared parse (a level's template, a figure's clips), kept with the parse it
// came from: a later read of the same parse is answered from here, and a file changed since (a new
// parse) is read afresh. Keys are content paths.
template <class T> class ReadFromSharedJson {
public:
    // The value kept for `key` when it was read from `from`, else none.
    std::shared_ptr<const T> Find(std::string_view key, const std::shared_ptr<const Json>& from) const {
        const auto found = kept.find(key);
        return found != kept.end() && found->second.from.lock() == from ? found->second.value : nullptr;
    }
    void Keep(std::string_view key, const std::shared_ptr<const Json>& from, std::shared_ptr<const T> value) {
        kept.insert_or_assign(std::string(key), Entry{from, std::move(value)});
    }

private:
    struct Entry {
        std::weak_ptr<const Json> from;
        std::shared_ptr<const T> value;
    };
    std::map<std::string, Entry, std::less<>> kept;
};

} // namespace Platform
