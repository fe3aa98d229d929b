/*
 * Finds the content assets of one type and settles whether exactly one exists. ContentAssetsOfType
 * scans the content folder, loads the .json files and keeps those whose "type" matches.
 * SingleContentAsset then chooses from that list. Its result points into the caller's vector, so
 * the vector must outlive the pointer.
 */
#include "framework/managers/ContentAssetSingleton.h"

#include "framework/managers/ContentManager.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Vog::Managers {
namespace {

bool IsOfType(const Platform::Json& json, std::string_view typeName) {
    // Anything but an object yields end(), so the next line stops before it dereferences.
    const auto type = json.is_object() ? json.find("type") : json.end();
    return type != json.end() && type->is_string() && type->get<std::string>() == typeName;
}

} // namespace

std::vector<ContentAssetFile> ContentAssetsOfType(std::string_view typeName) {
    const std::filesystem::path folder = Platform::Resources::ContentRoot() / ContentManager::CONTENT_FOLDER;
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and so no files.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            paths.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the result and the error's source list stable
    // between runs.
    std::sort(paths.begin(), paths.end());
    std::vector<ContentAssetFile> files;
    for (const auto& path : paths) {
        const std::string source = std::string(ContentManager::CONTENT_FOLDER) + path.stem().string();
        if (auto json = Platform::Resources::LoadJson(source); json && IsOfType(*json, typeName)) {
            files.push_back({source, std::move(*json)});
        }
    }
    return files;
}

const ContentAssetFile* SingleContentAsset(const std::vector<ContentAssetFile>& files, std::string_view typeName) {
    if (files.size() > 1) {
        std::string sources;
        for (const ContentAssetFile& file : files) {
            sources += (sources.empty() ? "" : ", ") + file.source;
        }
        Platform::Log::Error(Platform::Format("{0}: the content holds {1} of them ({2}); one is needed",
                                              typeName, files.size(), sources));
        return nullptr;
    }
    return files.empty() ? nullptr : &files.front();
}

} // namespace Vog::Managers
