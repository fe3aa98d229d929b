/*
 * Brings the game up, keeps its state and saves on pause and quit. Prepare adds the first managers
 * and listens for a loaded scene, then runs Initialize at once or when the privacy policy screen
 * calls back. Initialize adds the other managers in an order set by what they need from the loaded
 * save. The first screen needs both Initialize and the first scene load, which can finish in
 * either order, so two flags let the later one open it. The save manager is added in Initialize,
 * so code that can run earlier checks for it.
 */
#include "game/MainManager.h"

#include "framework/input/TouchInputSystem.h"
#include "framework/managers/AchievementManager.h"
#include "framework/managers/AdvertisingManager.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/ContentManager.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/EventManager.h"
#include "framework/gui/GuiManager.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/LocalizationManager.h"
#include "framework/managers/SettingsManager.h"
#include "framework/managers/VibrationsHandler.h"
#include "game/level/LevelsManager.h"
#include "game/saves/MainSave.h"
#include "game/startup/AnalyticsParams.h"
#include "game/startup/SessionCalendar.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace Vog::Managers;

namespace {

// Only the moments are fixed; the names are ours.
constexpr std::string_view APPLICATION_START_MARKER = "app_start";
constexpr std::string_view INITIALIZE_START_MARKER = "initialize_start";
constexpr std::string_view INITIALIZE_END_MARKER = "initialize_end";

} // namespace

// The state is stored before the event is raised, so a listener that asks for CurrentGameState
// gets the new value. Without an events manager the state still changes, but nobody is told. None
// is logged as an error yet stored and raised like the others.
void MainManager::ChangeGameState(GameStates state) {
    currentGameState = state;
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnGameStateChanged.Raise(state);
    }
    if (state == GameStates::None) {
        Platform::Log::Error("None GameState, there is something wrong");
    }
}

// The enum's own name is the screen's name for the GUI manager, so renaming a value changes which
// screen is asked for.
void MainManager::OpenScreen(Screens screen, const Action& executeAfter) {
    if (GuiManager* gui = GuiManager::Instance()) {
        gui->OpenScreen(Platform::EnumNames<Screens>::ToString(screen), executeAfter);
    }
}

void MainManager::OpenPopup(Popups popup) {
    if (GuiManager* gui = GuiManager::Instance()) {
        gui->OpenPopup(Platform::EnumNames<Popups>::ToString(popup));
    }
}

// Returns before the scene is loaded; the first lambda runs once the second reports the operation
// done. The name and the operation are captured by value because both are needed after this call
// has returned. When content lists no gameplay scene, the built-in name is used.
void MainManager::LoadScene(std::string sceneName) {
    const auto operation = Platform::Engine::Current().Scenes().LoadAsync(sceneName);
    StartRoutineWhen(
        [this, sceneName] {
            // Whatever was loaded, play goes on in the gameplay scene.
            const GameData::SceneData* record = gameData.GetScene(GameData::Scenes::GameplayScene);
            Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
            if (Platform::Scene* gameplay = scenes.GetScene(record ? record->SceneName : GAMEPLAY_SCENE)) {
                scenes.SetActiveScene(*gameplay);
            }
            onLoadSceneDone.Raise(sceneName);
        },
        [operation] { return operation->isDone; });
}

// Counts a session at most once per day. With the default trackable days 1, 3, 7 and 30, a player
// whose first day was three days ago and whose last session was yesterday logs the event with day
// 3. Starting again the same day returns early, without an event or a save. The save must be
// loaded first, or the timestamps would be compared with defaults.
void MainManager::UpdateSessionTimestamps() {
    ProjectSaveManager* save = SaveManager();
    if (!save) {
        Platform::Log::Error("Session timestamps need the save manager, which start-up has not made yet");
        return;
    }
    Vog::Saves::PlayerProgressSave& progress = save->PlayerProgressSave();
    const std::int64_t today = SessionCalendar::Today();
    // Zero or less means that no first day is recorded yet. That first session sets both
    // timestamps to today and logs no login day.
    if (progress.sessionDayZeroTimestamp <= 0) {
        progress.sessionDayZeroTimestamp = today;
    } else {
        const int daysSinceFirst = SessionCalendar::DaysSince(progress.sessionDayZeroTimestamp);
        // The same day again, or a clock set back: this session is already counted.
        if (SessionCalendar::DaysSince(progress.sessionPreviousTimestamp) <= 0) {
            return;
        }
        if (std::find(trackableDays.begin(), trackableDays.end(), daysSinceFirst) != trackableDays.end()) {
            AnalyticsManager::Instance()->LogEvent(std::string(LOGIN_DAY_EVENT),
                                                   {{"day", std::to_string(daysSinceFirst)}});
        }
    }
    progress.sessionPreviousTimestamp = today;
    save->SaveLocal();
}

// The lambda holds a Ref, so feedback played after the root is gone gets no table. It returns the
// address of the member at each call, so a table assigned to the root later is used without
// calling this again.
void MainManager::ProvideHapticTable() {
    VibrationsHandler::SetRoot([self = Platform::Ref<MainManager>(this)]() -> const Vog::Managers::HapticTable* {
        return self ? &self->HapticTable() : nullptr;
    });
}

void MainManager::Prepare() {
    AnalyticsManager::LogStartupMarker(APPLICATION_START_MARKER);
    Platform::Object& root = GetObject();
    root.AddComponent<InputManager>();
    root.AddComponent<ConsoleManager>();
    root.AddComponent<ContentManager>();
    ProvideHapticTable();
    // Registered before Initialize can run, so a scene that loads while the player is still
    // reading the privacy policy is noticed. The token is kept for removing the listener.
    sceneLoadedToken = Platform::Engine::Current().Scenes().sceneLoaded.Add(
        [this](Platform::Scene&, Platform::LoadSceneMode) { OnFirstSceneLoaded(); });
    BeforeInitialize();

    if (IsPrivacyPolicyAccepted() || !showPrivacyPolicy) {
        Initialize();
    } else if (GuiManager* gui = GuiManager::Instance()) {
        // The player may take a while; the root may be gone by then.
        gui->OpenPrivacyPolicy([self = Platform::Ref<MainManager>(this)] {
            if (self) {
                self->Initialize();
            }
        });
    }
}

void MainManager::AddSaveManager() {
    MainManagerAbstract::AddSaveManager();
    SaveManager()->UseSaveType<MainSave>();
}

// The load is asynchronous and may end before or after Initialize, which is why the first screen
// waits for both.
void MainManager::AfterEnable() {
    LoadScene(std::string(GAMEPLAY_SCENE));
}

void MainManager::AddOtherManagers() {
    GetObject().AddComponent<LevelsManager>();
    GetObject().AddComponent<GameEventsManager>();
    GetObject().AddComponent<GameplayManager>();
}

// Runs after AddOtherManagers, so the events manager exists and can pass the Loading state on. The
// camera follower and touch input are switched on only here, when the managers are in place.
void MainManager::OnInitialize() {
    ChangeGameState(GameStates::Loading);
    if (camFollower) {
        camFollower->SetEnabled(true);
    }
    Vog::Input::TouchInputSystem::SetActiveTouchInput(true);
}

// A level asked for at start is the first screen itself: the menu would only be drawn to be left.
void MainManager::AfterInitialize() {
    if (LevelsManager* levels = LevelsManager::InstanceIfPresent(); levels && !firstLevel.empty()) {
        levels->OpenLevel(firstLevel);
        return;
    }
    MainManagerAbstract::AfterInitialize();
}

void MainManager::Update() {
    if (Platform::Engine::Current().GetInput().GetKeyDown(Platform::Key::A)) {
        OpenPopup(Popups::Tutorial_One);
    }
}

void MainManager::OnApplicationPause(bool paused) {
    if (AnalyticsManager* analytics = AnalyticsManager::InstanceIfPresent()) {
        analytics->ApplicationPaused(paused);
    }
    if (paused) {
        ForceSave();
    }
}

void MainManager::OnApplicationQuit() {
    ForceSave();
}

// The scene listener captures a bare `this`, so it must not outlive this component.
void MainManager::OnDestroy() {
    StopListeningForSceneLoaded();
}

bool MainManager::IsPrivacyPolicyAccepted() {
    return privacyPolicyAssumedAccepted || Platform::Files::Exists(Platform::Files::DataDirectory() / SAVE_FILE_NAME);
}

void MainManager::Initialize() {
    AnalyticsManager::LogStartupMarker(INITIALIZE_START_MARKER);
    Platform::Object& root = GetObject();
    root.AddComponent<EventManager>();
    root.AddComponent<SettingsManager>();
    if (LocalizationManager* localization = LocalizationManager::InstanceIfPresent()) {
        localization->InitLocale(false);
    }
    root.AddComponent<AdvertisingManager>();
    using Vog::Services::Analytics::AnalyticsSdkWrapperBase;
    auto& analytics = root.AddComponent<AnalyticsManager>();
    // No attribution or social package in this build: those two back-ends receive nothing.
    analytics
        .AddAnalyticsSDK(std::make_unique<Vog::Services::Analytics::EventAnalyticsSdkWrapper>(
            Platform::Files::DataDirectory()))
        .AddAnalyticsSDK(std::make_unique<AnalyticsSdkWrapperBase>("AttributionSdkWrapper"))
        .AddAnalyticsSDK(std::make_unique<AnalyticsSdkWrapperBase>("SocialSdkWrapper"))
        .SetCurrentParamValueFunc(AnalyticsParams::GetCurrentValue);

    AddSaveManager();
    // The managers added below depend on the loaded data: achievements restore their records from
    // it right away, and the session timestamps are compared with it.
    SaveManager()->LoadSaveData();
    root.AddComponent<CurrencyManager>();
    AddAchievementManager();
    AddOtherManagers();
    // Comes after the managers are added, so that they exist when the saved states are restored.
    SaveManager()->RestoreSavedStates();

    analytics.LogEvent(std::string(GAME_START_EVENT));
    UpdateSessionTimestamps();
    OnInitialize();

    // If the scene came first, OnFirstSceneLoaded found hasOnInitializeBeenCalled false and did
    // nothing more, so AfterInitialize is called here. If not, the flag set below makes
    // OnFirstSceneLoaded call it later. Either way it runs once.
    const bool sceneAlreadyLoaded = hasFirstSceneBeenLoaded;
    hasOnInitializeBeenCalled = true;
    if (sceneAlreadyLoaded) {
        AfterInitialize();
    }
    AnalyticsManager::LogStartupMarker(INITIALIZE_END_MARKER);
}

// Both accessors are set before the component is added, so RestoreSavedState can reach the
// records. They look the save manager up at each call and give null when there is none.
void MainManager::AddAchievementManager() {
    // The records live in the save, so a snapshot or a reset brings its own.
    AchievementManager::GetAchievements = [] {
        ProjectSaveManager* save = SaveManager();
        return save ? &save->AchievementsSave().achievementSaveObjects : nullptr;
    };
    AchievementManager::Save = [] {
        ProjectSaveManager* save = SaveManager();
        return save ? &save->AchievementsSave() : nullptr;
    };
    GetObject().AddComponent<AchievementManager>().RestoreSavedState();
}

// Stops listening at once, so later scene loads do not open the first screen again.
void MainManager::OnFirstSceneLoaded() {
    StopListeningForSceneLoaded();
    hasFirstSceneBeenLoaded = true;
    if (hasOnInitializeBeenCalled) {
        AfterInitialize();
    }
}

// Can be called repeatedly: the reset token makes a later call, such as the one from OnDestroy, do
// nothing. The engine is checked because it may already be gone during teardown.
void MainManager::StopListeningForSceneLoaded() {
    if (sceneLoadedToken && Platform::Engine::HasCurrent()) {
        Platform::Engine::Current().Scenes().sceneLoaded.Remove(*sceneLoadedToken);
    }
    sceneLoadedToken.reset();
}

// Before Initialize there is no save manager, so quitting at the privacy policy writes nothing
// here. That matters because the mere existence of the save file counts as acceptance on the next
// start.
void MainManager::ForceSave() {
    if (Prepared() && SaveManager()) {
        SaveManager()->SaveLocalForce();
    }
}
