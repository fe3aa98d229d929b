#pragma once
// LoadingScreen: the one job of a loading scene. It stays on screen for a minimum time, loads the next
// scene beside itself without showing it, switches to it once both the load and the minimum time are
// done, and then unloads its own scene.

#include "framework/managers/ComponentWrapper.h"

#include <memory>
#include <string>

namespace Platform {
struct AsyncOperation;
}

namespace Vog::Gui {

class LoadingScreen : public Managers::ComponentWrapper {
public:
    std::string sceneNameToLoad = "MainMenu";
    float displayLoadingForMinimumSeconds = 2;
    bool minimumTimePassed = false;

    void Start() override;
    void LoadLevelGracefully(const std::string& sceneName);

private:
    Platform::Routine WaitMinimumTime();
    Platform::Routine SwitchWhenReady(std::shared_ptr<const Platform::AsyncOperation> operation, std::string sceneName);
};

} // namespace Vog::Gui
