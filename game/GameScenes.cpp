#include "game/GameScenes.h"

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/GuiManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/HapticTypes.h"
#include "framework/managers/LocalizationManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/managers/UnlockFPS.h"
#include "game/MainManager.h"
#include "game/characters/CameraPlayerFollower.h"
#include "game/characters/CharacterTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/level/ClutterObject.h"
#include "game/level/Door.h"
#include "game/screens/GameScreens.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/services/Json.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"

#include <string>

namespace {

using Platform::Scene;

constexpr const char* STARTUP_CONFIG = "config/startup";
// World units from the centre to the top of the screen while playing: the player's room and the
// doors of its neighbours.
constexpr float PLAY_ORTHOGRAPHIC_SIZE = 6;

CameraPlayerFollower& BuildCamera(Scene& scene) {
    Platform::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition(CameraPlayerFollower::PARKED_POSITION);
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.orthographicSize = PLAY_ORTHOGRAPHIC_SIZE;
    camera.backgroundColor = Platform::Color::FromHex("#0e0c12").value();
    // Start-up switches it on once the game can be played.
    auto& follower = cameraObject.AddComponent<CameraPlayerFollower>();
    follower.SetEnabled(false);
    return follower;
}

void ConfigureRoot(MainManager& root, CameraPlayerFollower& follower) {
    root.camFollower = follower;
    root.gameData = GameData::Load();
    const auto config = Platform::Resources::LoadJson(STARTUP_CONFIG);
    if (!config) {
        return;
    }
    Platform::ReadIfPresent(*config, "showPrivacyPolicy", root.showPrivacyPolicy);
    Platform::ReadIfPresent(*config, "trackableDays", root.trackableDays);
    Platform::ReadIfPresent(*config, "firstScreen", root.firstScreen);
    if (const auto table = config->find("hapticTable"); table != config->end()) {
        root.hapticTable = Vog::Managers::ReadHapticTable(*table, STARTUP_CONFIG);
    }
}

void BuildStartupScene(Scene& scene) {
    CameraPlayerFollower& follower = BuildCamera(scene);
    Platform::Object& touch = scene.CreateObject("TouchInput");
    touch.AddComponent<Vog::Input::TouchInputSystem>();
    touch.AddComponent<Vog::Input::TouchInputTranslator>();
    scene.CreateObject("GuiManager").AddComponent<Vog::Managers::GuiManager>();
    scene.CreateObject("SoundManager").AddComponent<Vog::Managers::SoundManager>();
    scene.CreateObject("UnlockFPS").AddComponent<Vog::Managers::UnlockFPS>();
    scene.CreateObject("LocalizationManager").AddComponent<Vog::Managers::LocalizationManager>();
    ConfigureRoot(scene.CreateObject("MainManager").AddComponent<MainManager>(), follower);
}

} // namespace

namespace GameScenes {

void Register(Platform::Engine& engine) {
    // Before the GUI manager loads any layout that names them.
    GameScreens::RegisterComponents(Vog::Gui::GuiComponentRegistry::Default());
    CharacterTemplates::Register(engine.GetTemplates());
    ClutterObject::RegisterTemplates(engine.GetTemplates());
    ItemTemplates::Register(engine.GetTemplates());
    engine.GetTemplates().SetTuningSource([](std::string_view templateName) {
        const MainManager* root = MainManager::InstanceIfPresent();
        return root ? root->gameData.TuningOf(templateName) : Platform::Json::object();
    });
    engine.Scenes().Register(STARTUP_SCENE, BuildStartupScene);
    // The gameplay screen and its popups will live here; the level copies are made into it.
    engine.Scenes().Register(std::string(MainManager::GAMEPLAY_SCENE), [](Scene&) {});
}

void Boot(Platform::Engine& engine) {
    Register(engine);
    engine.Scenes().Load(STARTUP_SCENE);
}

void ForgetRun() {
    // A new run in the same process starts as a new process would: the buses are static, and a
    // listener that left them only after the event manager was gone (a torn-down screen) is still on them.
    Vog::Managers::EventManager::ResetForTesting();
    Vog::Input::TouchInputSystem::ResetForTesting();
    Vog::Input::TouchInputTranslator::ResetForTesting();
    Door::onPressed = nullptr;
    Platform::Preferences::Reload();
}

} // namespace GameScenes
