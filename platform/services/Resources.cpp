#include "platform/services/Resources.h"

#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace Platform {
namespace {

fs::path DefaultContentRoot() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("content") : executable.parent_path() / "content";
}

fs::path& Root() {
    static fs::path root = DefaultContentRoot();
    return root;
}

bool StaysInsideRoot(const fs::path& path) {
    return !path.empty() && !path.has_root_path() &&
           std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// The asset's file, or nullopt (logged) when the path is refused or nothing is there.
std::optional<fs::path> Locate(std::string_view path) {
    const fs::path relative(path);
    if (!StaysInsideRoot(relative)) {
        Log::Error(fmt::format("Refused content path '{}': it must stay inside the content folder", path));
        return std::nullopt;
    }
    const fs::path base = Root() / relative;
    std::vector<fs::path> candidates;
    if (relative.has_extension()) {
        candidates.push_back(base);
    }
    candidates.push_back(fs::path(base) += ".json");
    candidates.push_back(fs::path(base) += ".txt");
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    Log::Error(fmt::format("Missing content asset '{}' under {}", path, Root().string()));
    return std::nullopt;
}

// Size and time of change (seconds, nanoseconds) of a file.
struct FileState {
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileState&) const = default;
};

// A parsed asset and the state of its file when it was read.
struct SharedAsset {
    FileState state;
    std::shared_ptr<const Json> json;
};

std::unordered_map<std::string, SharedAsset>& SharedAssets() {
    static std::unordered_map<std::string, SharedAsset> assets;
    return assets;
}

} // namespace

void Resources::SetContentRoot(const fs::path& root) {
    Root() = root;
}

fs::path Resources::ContentRoot() {
    return Root();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Locate(path);
    return file ? Files::ReadText(*file) : std::nullopt;
}

std::optional<Json> Resources::LoadJson(std::string_view path) {
    const auto file = Locate(path);
    const auto text = file ? Files::ReadText(*file) : std::nullopt;
    return text ? ParseJson(*text, file->string()) : std::nullopt;
}

std::shared_ptr<const Json> Resources::SharedJson(std::string_view path) {
    const auto file = Locate(path);
    if (!file) {
        return nullptr;
    }
    // One look at the file tells both its size and its time of change.
    struct stat state {};
    const bool known = ::stat(file->c_str(), &state) == 0;
    const FileState now{state.st_size, state.st_mtim.tv_sec, state.st_mtim.tv_nsec};
    SharedAsset& kept = SharedAssets()[file->string()];
    if (kept.json && known && kept.state == now) {
        return kept.json;
    }
    const auto text = Files::ReadText(*file);
    auto json = text ? ParseJson(*text, file->string()) : std::nullopt;
    if (!json) {
        kept = {};
        return nullptr;
    }
    auto shared = std::make_shared<const Json>(std::move(*json));
    // A file whose state could not be read is never taken as unchanged later.
    kept = {now, known ? shared : nullptr};
    return shared;
}

} // namespace Platform
