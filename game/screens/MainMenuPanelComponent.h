#pragma once
// MainMenuPanelComponent: hides a content panel while a level index is chosen and shows it again once
// the root has loaded a scene.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace Platform {
class Object;
}

class MainMenuPanelComponent : public Vog::Managers::ComponentWrapper {
public:
    Platform::Ref<Platform::Object> contentPanel;

    void OnSceneLoaded(const std::string& sceneName);
    void StartLevel(int levelIndex);

    void Start() override;
    void OnDestroy() override;

private:
    std::optional<Platform::EventToken> sceneLoadedToken;
};
