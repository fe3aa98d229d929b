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

std::uint64_t& RootVersion() {
    static std::uint64_t version = 0;
    return version;
}

bool StaysInsideRoot(const fs::path& path) {
    return !path.empty() && !path.has_root_path() &&
           std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// The files an asset path may name, in the order they are tried.
std::vector<fs::path> Candidates(std::string_view path) {
    const fs::path relative(path);
    const fs::path base = Root() / relative;
    std::vector<fs::path> candidates;
    if (relative.has_extension()) {
        candidates.push_back(base);
    }
    candidates.push_back(fs::path(base) += ".json");
    candidates.push_back(fs::path(base) += ".txt");
    return candidates;
}

// The asset's file, or nullopt (logged) when the path is refused or nothing is there.
std::optional<fs::path> Locate(std::string_view path) {
    const fs::path relative(path);
    if (!StaysInsideRoot(relative)) {
        Log::Error(fmt::format("Refused content path '{}': it must stay inside the content folder", path));
        return std::nullopt;
    }
    for (const auto& candidate : Candidates(path)) {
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

// Where SharedJson found each asset, by the name it was asked by, under the current content root.
std::unordered_map<std::string, fs::path>& SharedLocations() {
    static std::unordered_map<std::string, fs::path> locations;
    return locations;
}

struct LocatedFile {
    fs::path path;
    struct stat state;
};

// The asset's file and the state it is in now. An asset asked for again is not searched for again
// while its file is still there: only a file found as the first candidate is remembered, since no
// other candidate can come before it.
std::optional<LocatedFile> LocateShared(std::string_view path) {
    auto& locations = SharedLocations();
    const std::string request(path);
    LocatedFile file{};
    if (const auto known = locations.find(request); known != locations.end()) {
        if (::stat(known->second.c_str(), &file.state) == 0 && S_ISREG(file.state.st_mode)) {
            file.path = known->second;
            return file;
        }
        locations.erase(known);
    }
    const auto found = Locate(path);
    if (!found) {
        return std::nullopt;
    }
    if (::stat(found->c_str(), &file.state) != 0) {
        Log::Error(fmt::format("Content asset '{}' could not be read: {}", path, found->string()));
        return std::nullopt;
    }
    if (*found == Candidates(path).front()) {
        locations.emplace(request, *found);
    }
    file.path = *found;
    return file;
}

} // namespace

void Resources::SetContentRoot(const fs::path& root) {
    Root() = root;
    ++RootVersion();
    SharedLocations().clear();
}

fs::path Resources::ContentRoot() {
    return Root();
}

std::uint64_t Resources::ContentRootVersion() {
    return RootVersion();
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
    const auto file = LocateShared(path);
    if (!file) {
        return nullptr;
    }
    const FileState now{file->state.st_size, file->state.st_mtim.tv_sec, file->state.st_mtim.tv_nsec};
    SharedAsset& kept = SharedAssets()[file->path.string()];
    if (kept.json && kept.state == now) {
        return kept.json;
    }
    const auto text = Files::ReadText(file->path);
    auto json = text ? ParseJson(*text, file->path.string()) : std::nullopt;
    if (!json) {
        kept = {};
        return nullptr;
    }
    auto shared = std::make_shared<const Json>(std::move(*json));
    kept = {now, shared};
    return shared;
}

} // namespace Platform
