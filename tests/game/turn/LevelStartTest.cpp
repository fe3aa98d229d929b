// The level's life in the real start-up scene: opening a level from the catalogue, what starting it
// announces and in which order, restarting and unloading, and the results the catalogue keeps.

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/GuiManager.h"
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
#include "platform/render/Camera.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::Json;
using Vog::Managers::AnalyticsManager;
using Vog::Managers::EventManager;
using Vog::Sounds::AudioClipName;

const std::string FIRST_LEVEL = "ch_0_lvl_0";

class LevelStartTest : public ::testing::Test {
protected:
    LevelStartTest() {
        Reset();
        Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDirectory = std::filesystem::path(::testing::TempDir()) / "gloomhall_level_start" / test->name();
        std::filesystem::remove_all(dataDirectory);
        Platform::Files::SetDataDirectory(dataDirectory);
        GameScenes::Boot(engine);
        // The gameplay scene loads beside the start-up scene over a few frames.
        Frames(5);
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

    ~LevelStartTest() override {
        Platform::Files::SetDataDirectory({});
        std::filesystem::remove_all(dataDirectory);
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
    Platform::HeadlessBackend backend{0.02};
    Platform::Engine engine{&backend};
    std::filesystem::path dataDirectory;
    std::vector<std::string> record;
};

TEST_F(LevelStartTest, OpeningALevelShowsTheGameplayScreenAndStartsItInItsStartRoom) {
    const int savesBefore = SaveRequests();
    Levels().OpenLevel(FIRST_LEVEL);

    EXPECT_EQ(Screens().back(), "Gameplay");
    EXPECT_EQ(Root().CurrentGameState(), GameStates::Game);
    GameplayManager& gameplay = Gameplay();
    ASSERT_TRUE(gameplay.CurrentLevel);
    ASSERT_TRUE(gameplay.player);
    EXPECT_EQ(gameplay.CurrentLevelInfo().levelID, FIRST_LEVEL);
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    Room* start = gameplay.CurrentLevel->StartingRoom();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(gameplay.CurrentRoom.Get(), start);
    EXPECT_EQ(gameplay.PreviousRoom.Get(), start);
    EXPECT_EQ(gameplay.player->GetObject().Position(), start->pointPlayerPosition->Position());
    EXPECT_EQ(start->State(), RoomState::Visiting);
    EXPECT_EQ(gameplay.CurrentLevel->EndingRoom()->State(), RoomState::Visited);
    EXPECT_EQ(gameplay.player->healthComponent->Health(), 3);

    const auto* started = LastEvent("ev_level_start");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->params,
              (AnalyticsManager::Params{
                  {"level", gameplay.currentSpawnedLevel->Name()}, {"hp", "3"}, {"enemiesLeft", "0"}}));
    EXPECT_EQ(Vog::Managers::SoundManager::Instance()->CurrentAmbient(), AudioClipName::ambientDefault);
    // The PlayerTurn entry saves, and so does the start itself.
    EXPECT_EQ(SaveRequests(), savesBefore + 2);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(LevelStartTest, StartingAnnouncesTheStartRoomThenRedrawsTheWholeScreen) {
    Levels().OpenLevel(FIRST_LEVEL);
    const std::string startRoom = "OnPlayerEnterRoom " + Name(*Gameplay().CurrentLevel->StartingRoom());
    EXPECT_EQ(record, (std::vector<std::string>{
                          startRoom, "guiUnlockAllButtons", "OnGameplayStateChanged PlayerTurn",
                          "OnTreasureCollected", "OnPlayerHealthChanged", "OnForcedGameplayUIReset",
                          "OnNumberOfEnemiesChanged", "OnGameplayStateChanged PlayerTurn"}));
}

TEST_F(LevelStartTest, TheNextLevelFromThePlayerTurnSkipsTheEntryButStillAnnouncesAndSaves) {
    Levels().OpenLevel(FIRST_LEVEL);
    Gameplay().UnloadCurrentLevel(true);
    Frames(1);
    record.clear();
    const int savesBefore = SaveRequests();

    Levels().OpenLevel("ch_0_lvl_1");

    EXPECT_EQ(std::count(record.begin(), record.end(), "guiUnlockAllButtons"), 0);
    EXPECT_EQ(std::count(record.begin(), record.end(), "OnGameplayStateChanged PlayerTurn"), 1);
    EXPECT_EQ(SaveRequests(), savesBefore + 1);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_1");
}

TEST_F(LevelStartTest, AnUnknownLevelChangesNothing) {
    const auto screens = Screens();
    Levels().OpenLevel("ch_9_lvl_9");
    EXPECT_EQ(Screens(), screens);
    EXPECT_NE(Root().CurrentGameState(), GameStates::Game);
    EXPECT_FALSE(Gameplay().CurrentLevel);
}

TEST_F(LevelStartTest, UnloadingRecordsTheResultAndRemovesTheLevelAndThePlayer) {
    Levels().OpenLevel(FIRST_LEVEL);
    const Platform::Ref<Platform::Object> levelObject = Gameplay().currentSpawnedLevel;
    const Platform::Ref<Player> player = Gameplay().player;
    const int forcedBefore = MainManager::SaveManager()->SaveLocalForceRequests();

    Gameplay().UnloadCurrentLevel(false);
    Frames(1);

    EXPECT_FALSE(levelObject);
    EXPECT_FALSE(player);
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_EQ(Gameplay().CurrentLevelInfo(), LevelInfo());
    EXPECT_EQ(Levels().Saves().TryGetLevelSave(FIRST_LEVEL), (LevelSaveData{FIRST_LEVEL, 0, false}));
    EXPECT_EQ(MainManager::SaveManager()->SaveLocalForceRequests(), forcedBefore + 1);

    // A second unload has no level to record.
    Gameplay().UnloadCurrentLevel(false);
    EXPECT_EQ(Levels().Saves().levelSaves.size(), 1u);
}

TEST_F(LevelStartTest, RestartingStartsTheSameLevelAfreshOneFrameLater) {
    Levels().OpenLevel(FIRST_LEVEL);
    const Platform::Ref<Platform::Object> firstCopy = Gameplay().currentSpawnedLevel;
    Gameplay().RestartCurrentLevel();
    EXPECT_FALSE(Gameplay().CurrentLevel);

    Frames(1);

    EXPECT_FALSE(firstCopy);
    ASSERT_TRUE(Gameplay().CurrentLevel);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, FIRST_LEVEL);
    EXPECT_EQ(Gameplay().CurrentRoom.Get(), Gameplay().CurrentLevel->StartingRoom());
}

TEST_F(LevelStartTest, RestartingFromAnOpenMapViewStartsWithTheMapClosedAndThePlayZoomBack) {
    Levels().OpenLevel(FIRST_LEVEL);
    Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float playSize = camera->orthographicSize;
    ASSERT_TRUE(Gameplay().ToggleMapView());
    ASSERT_EQ(camera->orthographicSize, GameplayManager::MAP_VIEW_ORTHOGRAPHIC_SIZE);

    Gameplay().RestartCurrentLevel();
    Frames(1);

    GameplayManager& gameplay = Gameplay();
    ASSERT_TRUE(gameplay.CurrentLevel);
    EXPECT_FALSE(gameplay.IsMapViewOpened());
    EXPECT_EQ(gameplay.CurrentState(), GameplayState::PlayerTurn);
    EXPECT_EQ(camera->orthographicSize, playSize);
    EXPECT_TRUE(gameplay.player->GetObject().ActiveSelf());
    EXPECT_FALSE(gameplay.CurrentLevel->StartingRoom()->isOverlayActive);
    // Open again from the fresh level's turn: the map works as before.
    EXPECT_TRUE(gameplay.ToggleMapView());
    EXPECT_FALSE(gameplay.ToggleMapView());
    EXPECT_EQ(camera->orthographicSize, playSize);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(LevelStartTest, RestartingWithNoLevelInPlayDoesNothing) {
    Gameplay().RestartCurrentLevel();
    Frames(2);
    EXPECT_FALSE(Gameplay().CurrentLevel);
    EXPECT_TRUE(Levels().Saves().levelSaves.empty());
}

TEST_F(LevelStartTest, ResultsKeepTheBestStarsAndRememberACompletion) {
    EXPECT_EQ(Levels().GetAchievedStars(FIRST_LEVEL), -1);
    Levels().UpdateLevelProgress(2, FIRST_LEVEL, false);
    Levels().UpdateLevelProgress(1, FIRST_LEVEL, true);
    Levels().UpdateLevelProgress(0, FIRST_LEVEL, false);
    EXPECT_EQ(Levels().Saves().TryGetLevelSave(FIRST_LEVEL), (LevelSaveData{FIRST_LEVEL, 2, true}));
    EXPECT_EQ(Levels().GetAchievedStars(FIRST_LEVEL), 2);
}

TEST_F(LevelStartTest, TheNextLevelCrossesIntoTheNextChapterAndEndsAfterTheLast) {
    Root().gameData.levelData = LevelsInformation::Read(Json::parse(R"({"chapters": [
        {"levels": [{"level": "a"}, {"level": "b"}]},
        {"levels": [{"level": "c"}]}]})"),
                                                        "test");
    const auto next = [](const char* id) {
        const auto level = Levels().TryGetNextLevel(id);
        return level ? level->levelID : std::string("none");
    };
    EXPECT_EQ(next("ch_0_lvl_0"), "ch_0_lvl_1");
    EXPECT_EQ(next("ch_0_lvl_1"), "ch_1_lvl_0");
    EXPECT_EQ(next("ch_1_lvl_0"), "none");
    EXPECT_EQ(next("ch_7_lvl_0"), "none");
}

} // namespace
