/*
 * Finds the child nodes of its own node by name and switches them on and off so that the chosen
 * backdrop shows. The children are collected on first use, and a change of name hides the old one
 * before it shows the new. The chosen name is kept apart from the collected nodes, so it outlives
 * a reset and is applied again at the next collection.
 */
#include "framework/gui/BackgroundManager.h"

#include "platform/core/Object.h"
#include "platform/services/Log.h"

namespace Vog::Gui {

void BackgroundManager::CollectIfNeeded() {
    if (collected) {
        return;
    }
    collected = true;
    backgrounds.clear();
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        Platform::Object& child = GetObject().Child(i);
        if (!backgrounds.emplace(child.Name(), &child).second) {
            // Two children of one name: the first serves, the other is never shown.
            Platform::Log::Warning("BackgroundManager: two backgrounds named " + child.Name() +
                                   "; the first is used");
        }
        // The pointer check keeps a second child of the active name hidden, since the map holds
        // the first.
        child.SetActive(child.Name() == activeBackground && backgrounds.at(child.Name()).Get() == &child);
    }
}

void BackgroundManager::Show(const std::string& name, bool visible) {
    if (Platform::Object* background = GetBackgroundObject(name)) {
        background->SetActive(visible);
    }
}

void BackgroundManager::ActivateBackground(const std::string& name) {
    CollectIfNeeded();
    if (name == activeBackground) {
        return;
    }
    Show(activeBackground, false);
    if (name.empty()) {
        // No backdrop at all: the default goes too, whatever was active before.
        Show(std::string(DEFAULT_BACKGROUND), false);
    } else if (!GetBackgroundObject(name)) {
        Platform::Log::Warning("BackgroundManager: no background named " + name);
    }
    // An unknown name is remembered too, and then no backdrop shows.
    activeBackground = name;
    Show(activeBackground, true);
}

Platform::Object* BackgroundManager::GetBackgroundObject(const std::string& name) {
    CollectIfNeeded();
    const auto found = name.empty() ? backgrounds.end() : backgrounds.find(name);
    return found == backgrounds.end() ? nullptr : found->second.Get();
}

void BackgroundManager::Reset() {
    // activeBackground stays as it is.
    for (const auto& [name, background] : backgrounds) {
        if (background) {
            background->SetActive(true);
        }
    }
    backgrounds.clear();
    collected = false;
}

} // namespace Vog::Gui
