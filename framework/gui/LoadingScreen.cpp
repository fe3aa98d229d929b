/*
 * Start sets off a timed wait and an asynchronous scene load whose activation is held back.
 * SwitchWhenReady joins the two: it waits for both, allows activation, makes the new scene the
 * active one and unloads the scene this object lives in.
 */
#include "framework/gui/LoadingScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace Vog::Gui {

void LoadingScreen::Start() {
    StartRoutine(WaitMinimumTime());
    LoadLevelGracefully(sceneNameToLoad);
}

Platform::Routine LoadingScreen::WaitMinimumTime() {
    co_await Platform::Wait::RealSeconds(displayLoadingForMinimumSeconds);
    minimumTimePassed = true;
}

void LoadingScreen::LoadLevelGracefully(const std::string& sceneName) {
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    auto operation = scenes.LoadAsync(sceneName);
    // Loaded but not shown: the loading scene keeps the screen until its minimum time has passed.
    scenes.SetAllowSceneActivation(operation, false);
    StartRoutine(SwitchWhenReady(std::move(operation), sceneName));
}

// The operation and the name are taken by value because the routine runs on after its caller has
// returned.
Platform::Routine LoadingScreen::SwitchWhenReady(std::shared_ptr<const Platform::AsyncOperation> operation,
                                                 std::string sceneName) {
    const auto loadedAndShownLongEnough = [&operation, this] {
        // Progress of 0.9 is enough here; isDone is awaited only after activation has been
        // allowed.
        return operation->progress >= 0.9f && minimumTimePassed;
    };
    co_await Platform::Wait::Until(loadedAndShownLongEnough);
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    scenes.SetAllowSceneActivation(operation, true);
    const auto done = [&operation] { return operation->isDone; };
    co_await Platform::Wait::Until(done);
    // If no scene is found under that name, none is made active, but the loading scene is still
    // unloaded.
    if (Platform::Scene* next = scenes.GetScene(sceneName)) {
        scenes.SetActiveScene(*next);
    }
    // Last: unloading our own scene ends this routine with it.
    const std::string own = GetObject().GetScene().Name();
    scenes.Unload(own);
}

} // namespace Vog::Gui
