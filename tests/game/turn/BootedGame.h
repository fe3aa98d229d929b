#pragma once
// Scaffolding for suites that play the real game: the start-up scene booted headless on the build's
// content (root, game data, managers, camera, touch path), with records of the GUI lock events and
// of the game-wide events.

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EventManager.h"
#include "framework/gui/GuiManager.h"
#include "framework/managers/SoundManager.h"
#include "game/GameScenes.h"
#include "game/MainManager.h"
#include "game/characters/Player.h"
#include "game/level/Door.h"
#include "game/level/LevelsManager.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <unistd.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BootedGameTest {

using Vog::Managers::AnalyticsManager;
using Vog::Managers::EventManager;

class BootedGame : public ::testing::Test {
protected:
    // The headless window's own screen: a portrait phone's, with nothing in the way.
    static constexpr Platform::Vector2 PHONE_SCREEN{540, 960};

    BootedGame() : BootedGame(true) {}
    // Without the wait, start-up is seen as it stands five frames in, its first screen still opening.
    explicit BootedGame(bool waitForTheFirstScreen) : BootedGame(waitForTheFirstScreen, PHONE_SCREEN, {}) {}
    // On a screen of that size with those insets of its safe area.
    BootedGame(bool waitForTheFirstScreen, Platform::Vector2 screenSize, Platform::Backend::Insets safeArea)
        : backend(FRAME_TIME, screenSize) {
        backend.SetSafeAreaInsets(safeArea);
        Reset();
        Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per process: other runs of the same suite on this machine use the same test names.
        dataDirectory = std::filesystem::path(::testing::TempDir()) /
                        ("gloomhall_booted_" + std::to_string(::getpid())) / test->name();
        std::filesystem::remove_all(dataDirectory);
        Platform::Files::SetDataDirectory(dataDirectory);
        // The preferences are read once a process; a suite's earlier game must not lend this one its
        // stored locale or volumes.
        Platform::Preferences::Reload();
        // A fresh data directory would stop at the privacy step.
        MainManager::AssumePrivacyPolicyAccepted(true);
        GameScenes::Boot(engine);
        // The gameplay scene loads beside the start-up scene over a few frames, and the first screen
        // slides in; a level opens only once it is up.
        Frames(5);
        for (int frame = 0; waitForTheFirstScreen && frame < 600 && Vog::Managers::GuiManager::Instance()->ElemToOpen;
             ++frame) {
            Frames(1);
        }
        for (const std::string_view name :
             {GameplayManager::LOCK_BUTTONS_EVENT, GameplayManager::UNLOCK_BUTTONS_EVENT}) {
            EventManager::StartListening(std::string(name),
                                         [this, name](const std::string&) { record.emplace_back(name); });
        }
        GameEventsManager& events = *GameEventsManager::Instance();
        events.OnPlayerEnterRoom.Add(
            [this](Room& room) { record.push_back("OnPlayerEnterRoom " + Name(room)); });
        events.OnGameplayStateChanged.Add([this](GameplayState state) {
            record.push_back("OnGameplayStateChanged " +
                             std::string(Platform::EnumNames<GameplayState>::ToString(state)));
        });
        events.OnTreasureCollected.Add([this] { record.emplace_back("OnTreasureCollected"); });
        events.OnPlayerHealthChanged.Add([this] { record.emplace_back("OnPlayerHealthChanged"); });
        events.OnForcedGameplayUIReset.Add([this] { record.emplace_back("OnForcedGameplayUIReset"); });
        events.OnNumberOfEnemiesChanged.Add([this] { record.emplace_back("OnNumberOfEnemiesChanged"); });
    }

    ~BootedGame() override {
        MainManager::AssumePrivacyPolicyAccepted(false);
        Platform::Files::SetDataDirectory({});
        std::filesystem::remove_all(dataDirectory);
        std::error_code stillInUse;
        std::filesystem::remove(dataDirectory.parent_path(), stillInUse);
        Reset();
    }

    static void Reset() {
        EventManager::ResetForTesting();
        Door::onPressed = nullptr;
        Vog::Input::TouchInputSystem::ResetForTesting();
        Vog::Input::TouchInputTranslator::ResetForTesting();
    }

    static std::string Name(const Room& room) { return room.GetObject().Name(); }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Step();
        }
    }

    static GameplayManager& Gameplay() { return *GameplayManager::Instance(); }
    static LevelsManager& Levels() { return *LevelsManager::Instance(); }
    static MainManager& Root() { return *MainManager::Instance(); }
    static const std::vector<std::string>& Screens() {
        return Vog::Managers::GuiManager::Instance()->OpenedScreens();
    }
    static int SaveRequests() { return MainManager::SaveManager()->SaveLocalRequests(); }
    static const AnalyticsManager::LoggedEvent* LastEvent(std::string_view name) {
        const auto& events = AnalyticsManager::Instance()->LoggedEvents();
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (event->name == name) {
                return &*event;
            }
        }
        return nullptr;
    }

    Platform::LogCapture log;
    static constexpr double FRAME_TIME = 0.02;

    Platform::HeadlessBackend backend{FRAME_TIME};
    Platform::Engine engine{&backend};
    std::filesystem::path dataDirectory;
    std::vector<std::string> record;
};

} // namespace BootedGameTest
