/*
 * Creates content data assets from JSON on demand and keeps them for the rest of the run.
 * GetContentData looks in the cache and calls Load only for a name it has not seen; Load needs
 * both a registered factory and a file. Cache, factories and load count sit in one static state
 * shared by all callers. The cache owns the assets, and callers get plain pointers.
 */
#include "framework/managers/ContentManager.h"

#include "framework/managers/ContentManagerSettings.h"
#include "framework/gui/TextSpriteAssets.h"
#include "framework/managers/GuiContentData.h"
#include "platform/services/Resources.h"

#include <filesystem>

namespace Vog::Managers {
namespace {

struct ContentState {
    std::map<std::string, std::unique_ptr<ContentDataBase>, std::less<>> cache;
    std::map<std::string, ContentManager::Factory, std::less<>> factories{
        {std::string(Gui::GuiContentData::TYPE_NAME), [] { return std::make_unique<Gui::GuiContentData>(); }},
        {std::string(Gui::TextSpriteAssets::TYPE_NAME), [] { return std::make_unique<Gui::TextSpriteAssets>(); }}};
    std::size_t loads = 0;
};

// Built on first call, so RegisterType works even during static initialisation elsewhere.
ContentState& State() {
    static ContentState state;
    return state;
}

std::unique_ptr<ContentDataBase> Load(std::string_view name) {
    // Counts attempts, including those that end without an asset.
    ++State().loads;
    const auto factory = State().factories.find(name);
    const std::string path = std::string(ContentManager::CONTENT_FOLDER) + std::string(name);
    // Content without the asset is a game without that data, not an error.
    const bool present = std::filesystem::exists(Platform::Resources::ContentRoot() / (path + ".json"));
    const auto json =
        factory != State().factories.end() && present ? Platform::Resources::LoadJson(path) : std::nullopt;
    if (!json) {
        return nullptr;
    }
    auto asset = factory->second();
    // The name is set before Read, and PostProcessAction runs last, so it sees the filled asset.
    asset->SetName(std::string(name));
    asset->Read(*json, path);
    asset->PostProcessAction();
    return asset;
}

} // namespace

ContentDataBase* ContentManager::GetContentData(std::string_view name) {
    auto& cache = State().cache;
    auto found = cache.find(name);
    if (found == cache.end()) {
        // A null result is stored too, so a type registered after its name was looked up stays
        // missing until the cache is cleared.
        found = cache.emplace(std::string(name), Load(name)).first;
    }
    return found->second.get();
}

void ContentManager::RegisterType(std::string name, Factory factory) {
    State().factories.insert_or_assign(std::move(name), std::move(factory));
}

// Registered factories survive this, but pointers handed out earlier by GetContentData dangle
// afterwards.
void ContentManager::ClearCacheForTesting() {
    // The settings point into the cache.
    ContentManagerSettings::Forget();
    State().cache.clear();
    State().loads = 0;
}

std::size_t ContentManager::LoadsForTesting() {
    return State().loads;
}

void ContentManager::SyncAssets() {
    SyncGuiEvents();
    Gui::TextSpriteAssets::Load();
}

void ContentManager::SyncGuiEvents() {
    // Clearing first keeps a repeated sync from doubling the names, and leaves none when there is
    // no GUI data.
    guiEventsNames.clear();
    if (const auto* gui = OpenContentData<Gui::GuiContentData>()) {
        for (const Gui::GuiEvent& event : gui->guiEvents) {
            guiEventsNames.push_back(event.id);
        }
    }
}

} // namespace Vog::Managers
