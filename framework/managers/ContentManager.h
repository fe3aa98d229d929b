#pragma once
// ContentManager: the owner of the content data assets. Each is read once from "Content/" + its type
// name and cached, a missing one as none; preparing the manager collects the GUI event names.

#include "framework/managers/ContentDataBase.h"
#include "framework/managers/Manager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class ContentManager : public Manager<ContentManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ContentManager";
    static constexpr std::string_view CONTENT_FOLDER = "Content/";

    using Factory = std::function<std::unique_ptr<ContentDataBase>()>;

    // The asset of that type name, read on first use; none (and cached as none) when it is missing.
    static ContentDataBase* GetContentData(std::string_view name);
    template <class T> static T* OpenContentData() { return dynamic_cast<T*>(GetContentData(T::TYPE_NAME)); }
    // Which asset type a name makes; the GUI content data is known from the start.
    static void RegisterType(std::string name, Factory factory);
    static void ClearCacheForTesting();
    static std::size_t LoadsForTesting();

    const std::vector<std::string>& GuiEventsNames() const { return guiEventsNames; }
    void SyncGuiEvents();
    // The GUI event names, and the sprite sets made known to labels.
    void SyncAssets();

    void Prepare() override { SyncAssets(); }

private:
    std::vector<std::string> guiEventsNames;
};

} // namespace Vog::Managers
