#pragma once
// The game's root: the first object of the start-up scene, alive for the whole run. It brings up the
// managers in a fixed order, waits for the privacy policy on a first start, opens the first screen,
// keeps the application state and saves when the application pauses or quits.

#include "framework/managers/HapticTypes.h"
#include "framework/managers/MainManagerAbstract.h"
#include "game/GameData.h"
#include "game/turn/GameStates.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MainManager : public Vog::Managers::MainManagerAbstract<MainManager> {
public:
    static constexpr std::string_view TYPE_NAME = "MainManager";
    // Its presence means the player accepted the privacy policy on an earlier start.
    static constexpr std::string_view SAVE_FILE_NAME = "GAMESAVE.json";
    static constexpr std::string_view GAMEPLAY_SCENE = "GameplayScene";
    static constexpr std::string_view LOGIN_DAY_EVENT = "ev_login_day";
    static constexpr std::string_view GAME_START_EVENT = "ev_game_start";

    // Authored in content.
    GameData gameData;
    bool showPrivacyPolicy = true;
    // Start as if the player had accepted the privacy policy on an earlier run.
    static void AssumePrivacyPolicyAccepted(bool assumed) { privacyPolicyAssumedAccepted = assumed; }
    // Start-up opens this level of the catalogue where it would open the first screen; empty: the screen.
    static void StartWithLevel(std::string levelID) { firstLevel = std::move(levelID); }
    // Which vibration each kind of feedback plays (content/config/startup.json); none plays none.
    Vog::Managers::HapticTable hapticTable;
    const Vog::Managers::HapticTable& HapticTable() const { return hapticTable; }
    std::vector<int> trackableDays{1, 3, 7, 30};
    // The camera follower, enabled once start-up is done; none when the scene has no camera to follow.
    Platform::Ref<Platform::Component> camFollower;
    // The level the main menu's list chose last; -1 before any.
    int LevelIndexToLoad = -1;
    // Told the scene's name once LoadScene has loaded it and play is back in the gameplay scene.
    Platform::Event<const std::string&> onLoadSceneDone;
    // For screens that unload a scene of their own; start-up unloads none.
    Platform::Event<const std::string&> onUnloadSceneDone;

    Platform::Component* CamFollower() const { return camFollower.Get(); }

    GameStates CurrentGameState() const { return currentGameState; }
    void ChangeGameState(GameStates state);
    void OpenScreen(Screens screen, const Action& executeAfter = {});
    void OpenPopup(Popups popup);
    // Adds the scene beside the loaded ones, then makes the gameplay scene the active one.
    void LoadScene(std::string sceneName);
    void UpdateSessionTimestamps();
    // Makes this root the one whose haptic table feedback reads.
    void ProvideHapticTable();

    void Prepare() override;
    void AfterEnable() override;
    // The game's own save object takes the framework's place before the file is read.
    void AddSaveManager() override;
    void AddOtherManagers() override;
    void OnInitialize() override;
    void AfterInitialize() override;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Accepted on an earlier run: the save file exists, or the command line says so (tools and tests
    // that start levels on a fresh data directory).
    static bool IsPrivacyPolicyAccepted();

    void Initialize();
    // Achievements read their records from the save, so they come after it.
    void AddAchievementManager();
    void OnFirstSceneLoaded();
    void StopListeningForSceneLoaded();
    void ForceSave();

    // The two halves of the first screen's rendezvous; each only ever goes from false to true.
    bool hasFirstSceneBeenLoaded = false;
    bool hasOnInitializeBeenCalled = false;
    GameStates currentGameState = GameStates::None;
    std::optional<Platform::EventToken> sceneLoadedToken;
    static inline bool privacyPolicyAssumedAccepted = false;
    static inline std::string firstLevel;
};
