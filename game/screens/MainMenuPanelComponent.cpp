/*
 * Listens to the root's scene-loaded event from Start to OnDestroy: StartLevel hides the panel,
 * and the next scene loaded, whatever its name, shows it again.
 */
#include "game/screens/MainMenuPanelComponent.h"

#include "game/MainManager.h"
#include "platform/core/Object.h"

void MainMenuPanelComponent::Start() {
    if (MainManager* root = MainManager::InstanceIfPresent()) {
        sceneLoadedToken = root->onLoadSceneDone.Add([this](const std::string& name) { OnSceneLoaded(name); });
    }
}

void MainMenuPanelComponent::OnDestroy() {
    MainManager* root = MainManager::InstanceIfPresent();
    // The handler captures this, so it has to come off before the component goes. No token means
    // Start found no root.
    if (root && sceneLoadedToken) {
        root->onLoadSceneDone.Remove(*sceneLoadedToken);
    }
    sceneLoadedToken.reset();
}

void MainMenuPanelComponent::OnSceneLoaded(const std::string&) {
    if (contentPanel) {
        contentPanel->SetActive(true);
    }
}

void MainMenuPanelComponent::StartLevel(int levelIndex) {
    if (MainManager* root = MainManager::InstanceIfPresent()) {
        root->LevelIndexToLoad = levelIndex;
    }
    if (contentPanel) {
        contentPanel->SetActive(false);
    }
}
