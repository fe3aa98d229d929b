/*
 * Turns the names in the settings file into pointers to cached assets and offers them by name or
 * by selected index. Read fills the list through the content manager, and the other methods work
 * from that list. The assets belong to the content manager, so nothing here frees them.
 */
#include "framework/managers/ContentManagerSettings.h"

#include "framework/managers/ContentManager.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>

namespace Vog::Managers {

const std::map<std::string, ContentDataBase*, std::less<>>& ContentManagerSettings::ContentDataDict() {
    if (contentDataDict.size() != contentDataLists.size()) {
        contentDataDict.clear();
        for (ContentDataBase* asset : contentDataLists) {
            // Of two assets with the same name, emplace keeps the first.
            contentDataDict.emplace(asset->Name(), asset);
        }
    }
    return contentDataDict;
}

std::vector<std::string> ContentManagerSettings::GetListNames() const {
    std::vector<std::string> names;
    for (const ContentDataBase* asset : contentDataLists) {
        names.push_back(asset->Name());
    }
    return names;
}

void ContentManagerSettings::SelectList(int index) {
    // With 3 assets, -1 becomes 0 and 7 becomes 3, for which SelectedList returns none.
    SelectedId = std::clamp(index, 0, static_cast<int>(contentDataLists.size()));
}

ContentDataBase* ContentManagerSettings::SelectedList() const {
    // The lower bound matters because SelectedId starts at -1.
    const bool inList = SelectedId >= 0 && SelectedId < static_cast<int>(contentDataLists.size());
    return inList ? contentDataLists[static_cast<std::size_t>(SelectedId)] : nullptr;
}

void ContentManagerSettings::Read(const Platform::Json& json, std::string_view source) {
    std::vector<std::string> names;
    Platform::ReadIfPresent(json, "contentDataLists", names);
    contentDataLists.clear();
    for (const std::string& name : names) {
        if (ContentDataBase* asset = ContentManager::GetContentData(name)) {
            // File order is kept; ContentDataBaseSingleton returns the first asset of its type.
            contentDataLists.push_back(asset);
        } else {
            Platform::Log::Error(Platform::Format("{0}: contentDataLists: no content data \"{1}\"", source, name));
        }
    }
}

} // namespace Vog::Managers
