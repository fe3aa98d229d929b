#pragma once
// ContentManagerSettings: the list of every content data asset (content/Content/ContentManagerSettings.json,
// by asset name), for the authoring tools and for the content data singletons, which find their asset in it.

#include "framework/managers/ContentAssetSingleton.h"
#include "framework/managers/ContentDataBase.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class ContentManagerSettings : public ContentAssetSingleton<ContentManagerSettings> {
public:
    static constexpr std::string_view TYPE_NAME = "ContentManagerSettings";

    // The content manager's cached assets, which live as long as its cache.
    std::vector<ContentDataBase*> contentDataLists;
    int SelectedId = -1;

    // Asset name → asset, rebuilt from the list whenever the two differ in size.
    const std::map<std::string, ContentDataBase*, std::less<>>& ContentDataDict();
    std::vector<std::string> GetListNames() const;
    // Between 0 and the number of assets; the number itself selects none.
    void SelectList(int index);
    ContentDataBase* SelectedList() const;

    // {"contentDataLists": ["GuiContentData", ...]}: each name is opened through the content manager; a
    // name it has no asset for is a content error and left out.
    void Read(const Platform::Json& json, std::string_view source);

private:
    std::map<std::string, ContentDataBase*, std::less<>> contentDataDict;
};

// A content data asset with an Instance: the first asset of type T that the settings list.
template <class T> class ContentDataBaseSingleton : public ContentDataBase {
public:
    static T* Instance() {
        ContentManagerSettings* settings = ContentManagerSettings::Instance();
        if (!settings) {
            return nullptr;
        }
        for (ContentDataBase* asset : settings->contentDataLists) {
            if (auto* typed = dynamic_cast<T*>(asset)) {
                return typed;
            }
        }
        return nullptr;
    }
};

} // namespace Vog::Managers
