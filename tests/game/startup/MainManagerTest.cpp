/*
 * Starts the root manager on a headless engine and checks the order in which it attaches its
 * managers, how the privacy policy holds Initialize back, when the first screen opens, how
 * sessions are counted in local days and when a save is forced. A test may prepare the clock, a
 * save file or the root's fields, then starts the root and steps frames or sends the engine a
 * notification. What happened is read from the request counters of the save manager, the logged
 * analytics events, the GUI's lists of opened screens and popups, and the captured log.
 */
#include "game/MainManager.h"
#include "game/screens/GameScreens.h"
#include "framework/gui/GuiLayoutLoader.h"

#include "framework/gui/GuiManager.h"
#include "framework/input/TouchInputSystem.h"
#include "framework/managers/AchievementManager.h"
#include "framework/managers/AdvertisingManager.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/ContentManager.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/SettingsManager.h"
#include "framework/saves/FileSerializer.h"
#include "game/level/LevelsManager.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Platform::Component;
using Platform::Ref;
using Platform::Scene;
using Vog::Managers::AnalyticsManager;
using Vog::Managers::GuiManager;
using Vog::Managers::ProjectSaveManager;
using LoggedEvents = std::vector<AnalyticsManager::LoggedEvent>;
using Names = std::vector<std::string>;

// In seconds, the unit of the clock's utcOffsetSeconds.
constexpr int HOUR = 3600;
// A first start on an empty save asks for two saves: the session stamps' and the default balances'.
constexpr int START_UP_SAVE_REQUESTS = 2;
// The local date of the first start. The fixture's clock begins at noon on it, which leaves almost
// twelve hours before the date changes.
constexpr year_month_day DAY_ZERO = 2024y / March / 10d;

Platform::RawInputEvent KeyDown(Platform::Key key) {
    Platform::RawInputEvent event;
    event.kind = Platform::RawInputEvent::Kind::KeyDown;
    event.key = key;
    return event;
}

// Stands in for the camera follower, which start-up only has to switch on.
class Follower : public Component {};

// The instant of a local date and time on a device `utcOffsetSeconds` east of UTC.
system_clock::time_point LocalTime(year_month_day date, int hour, int minute, int utcOffsetSeconds) {
    // The offset is subtracted because a device east of UTC reaches a given local time earlier.
    // 23:30 at UTC+9 is 14:30 UTC on the same date; 23:30 at UTC-5 is 04:30 UTC on the following
    // one.
    return sys_days(date) + hours(hour) + minutes(minute) - seconds(utcOffsetSeconds);
}

// In seconds since the Unix epoch, the form in which the save keeps its session stamps. At UTC+9
// this is 15:00 UTC of the day before.
std::int64_t LocalMidnight(year_month_day date, int utcOffsetSeconds) {
    return duration_cast<seconds>(LocalTime(date, 0, 0, utcOffsetSeconds).time_since_epoch()).count();
}

// Owns the engine, the clock and the temporary folders of one test. The constructor starts
// nothing: the managers appear only when the test calls StartUp or StartAccepted or adds the
// components itself, so the surroundings can be arranged first.
class MainManagerTest : public ::testing::Test {
protected:
    using Configure = std::function<void(Scene&, MainManager&)>;

    MainManagerTest() {
        // Done here and again in the destructor, so that no state of the event manager passes from
        // one test to another in the same process.
        Vog::Managers::EventManager::ResetForTesting();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the suite and the test, which keeps tests that run at the same
        // time out of each other's files. Names of parameterized tests contain slashes, so their
        // folders are nested.
        dataDirectory = std::filesystem::path(::testing::TempDir()) / "gloomhall_startup" /
                        (std::string(test->test_suite_name()) + "_" + test->name());
        // A run that was cut short may have left a save behind, and a save file makes the policy
        // count as accepted.
        std::filesystem::remove_all(dataDirectory);
        Platform::Files::SetDataDirectory(dataDirectory);
        // The clock reads the member each time it is asked, so a test moves time simply by
        // assigning to `now`.
        engine.GetClock().wallClock = [this] { return now; };
        // A fixed offset keeps the calendar days independent of the time zone of the machine
        // running the tests.
        engine.GetClock().utcOffsetSeconds = 0;
        // Start-up loads this scene by name after its own, so it has to be registered even though
        // it is empty.
        engine.Scenes().Register("GameplayScene", [](Scene&) {});
        UseOnlyTheAnalyticsSchema();
    }

    // Undoes what the test set for the whole process. The content root is put back before the
    // folder it pointed to is deleted.
    ~MainManagerTest() override {
        Vog::Input::TouchInputSystem::SetActiveTouchInput(false);
        Platform::Files::SetDataDirectory({});
        Platform::Resources::SetContentRoot(previousContentRoot);
        std::filesystem::remove_all(dataDirectory);
        std::filesystem::remove_all(schemaRoot);
        Vog::Managers::EventManager::ResetForTesting();
    }

    // Start-up sends its events through the game's own schema; nothing else of the content is there.
    void UseOnlyTheAnalyticsSchema() {
        // A neighbour of the data directory and not a part of it, so the data directory holds only
        // what the game or the test writes there.
        schemaRoot = dataDirectory.parent_path() / (dataDirectory.filename().string() + "_content");
        std::filesystem::create_directories(schemaRoot / "Services");
        // Overwriting matters because the constructor clears the data directory but not this
        // folder, so a copy from an interrupted run may still be here.
        std::filesystem::copy_file(
            std::filesystem::path(GLOOMHALL_CONTENT_DIR) / "Services/analyticsSchema.json",
            schemaRoot / "Services/analyticsSchema.json", std::filesystem::copy_options::overwrite_existing);
        Platform::Resources::SetContentRoot(schemaRoot);
    }

    // An empty save in the game's own format, enciphered with the content's keys. The keys stay
    // read for the run; the content root goes back, so no other content reaches these scenes.
    void WriteSaveFile() const {
        const auto contentRoot = Platform::Resources::ContentRoot();
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        const bool written =
            Vog::Saves::FileSerializer(Platform::Files::DataDirectory() / "GAMESAVE.json").Write("");
        // Put back before the assertion, which returns from the function when the write failed and
        // would otherwise leave the full content in place.
        Platform::Resources::SetContentRoot(contentRoot);
        ASSERT_TRUE(written);
    }

    // Loads the start-up scene as content builds it: the GUI manager, then the root.
    MainManager& StartUp(const Configure& configure = {}) {
        // As the game's start-up does: the layouts name the game's screen types.
        GameScreens::RegisterComponents(Vog::Gui::GuiComponentRegistry::Default());
        // The builder is stored and runs during Load, so it holds its own copy of `configure`.
        engine.Scenes().Register("MainManager", [configure](Scene& scene) {
            scene.CreateObject("GuiManager").AddComponent<GuiManager>();
            auto& root = scene.CreateObject("MainManager").AddComponent<MainManager>();
            // Runs after the root was added but still while the scene is being built. That is
            // early enough: a showPrivacyPolicy set here decides whether Initialize waits.
            if (configure) {
                configure(scene, root);
            }
        });
        engine.Scenes().Load("MainManager");
        return *MainManager::Instance();
    }

    // An existing save file counts as an accepted policy, so Initialize has already run when this
    // returns and tests can use the managers at once.
    MainManager& StartAccepted() {
        WriteSaveFile();
        return StartUp();
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Step();
        }
    }

    static GuiManager& Gui() { return *GuiManager::Instance(); }
    // Only for use once Initialize has run: while the policy waits, SaveManager() is null.
    static ProjectSaveManager& Save() { return *MainManager::SaveManager(); }
    static const LoggedEvents& Events() { return AnalyticsManager::Instance()->LoggedEvents(); }
    // The complete log expected after one start and these login days. An empty list gives
    // ev_game_start alone, and {"1"} adds one ev_login_day after it. Since the whole log is
    // compared, an extra or repeated event fails the test too.
    static LoggedEvents LoginDays(const std::vector<std::string>& days) {
        LoggedEvents events{{"ev_game_start", {}}};
        for (const std::string& day : days) {
            events.push_back({"ev_login_day", {{"day", day}}});
        }
        return events;
    }

    // The managers Initialize attaches, by name, as far as they are prepared.
    static Names PreparedInitializeManagers() {
        // Asks each type through a static call, which works before an instance exists. The result
        // follows the order of the lines below, not the order of attachment; that is checked by
        // AttachedComponents.
        Names prepared;
        const auto note = [&prepared](bool isPrepared, std::string_view name) {
            if (isPrepared) {
                prepared.emplace_back(name);
            }
        };
        note(Vog::Managers::EventManager::Prepared(), "EventManager");
        note(Vog::Managers::SettingsManager::Prepared(), "SettingsManager");
        note(Vog::Managers::AdvertisingManager::Prepared(), "AdvertisingManager");
        note(AnalyticsManager::Prepared(), "AnalyticsManager");
        note(ProjectSaveManager::Prepared(), "ProjectSaveManager");
        note(Vog::Managers::CurrencyManager::Prepared(), "CurrencyManager");
        note(Vog::Managers::AchievementManager::Prepared(), "AchievementManager");
        note(LevelsManager::Prepared(), "LevelsManager");
        note(GameEventsManager::Prepared(), "GameEventsManager");
        note(GameplayManager::Prepared(), "GameplayManager");
        return prepared;
    }

    // Has to list the names in the same order as PreparedInitializeManagers notes them, or the
    // comparison fails even with all of them ready.
    const Names ALL_INITIALIZE_MANAGERS{"EventManager",     "SettingsManager",    "AdvertisingManager",
                                        "AnalyticsManager", "ProjectSaveManager", "CurrencyManager",
                                        "AchievementManager", "LevelsManager",    "GameEventsManager",  "GameplayManager"};

    // The first member, so it already captures while the engine is being built and still does
    // while the engine is being destroyed.
    Platform::LogCapture log;
    Platform::HeadlessBackend backend;
    // Declared after the backend because it takes its address: it is then built later and
    // destroyed earlier.
    Platform::Engine engine{&backend};
    std::filesystem::path dataDirectory;
    std::filesystem::path schemaRoot;
    // Member initializers run before the constructor's body, so this holds the root from before
    // the body changes it.
    const std::filesystem::path previousContentRoot = Platform::Resources::ContentRoot();
    system_clock::time_point now = LocalTime(DAY_ZERO, 12, 0, 0);
};

// Names the root's components in the order they were attached.
Names AttachedComponents(const MainManager& root) {
    // Pairs each manager's name with a test of its type, since a component is reached here only
    // through its base class.
    const std::vector<std::pair<std::string, std::function<bool(Component*)>>> kinds{
        {"MainManager", [](Component* c) { return dynamic_cast<MainManager*>(c) != nullptr; }},
        {"InputManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::InputManager*>(c) != nullptr; }},
        {"ConsoleManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::ConsoleManager*>(c) != nullptr; }},
        {"ContentManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::ContentManager*>(c) != nullptr; }},
        {"EventManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::EventManager*>(c) != nullptr; }},
        {"SettingsManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::SettingsManager*>(c) != nullptr; }},
        {"AdvertisingManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::AdvertisingManager*>(c) != nullptr; }},
        {"AnalyticsManager", [](Component* c) { return dynamic_cast<AnalyticsManager*>(c) != nullptr; }},
        {"ProjectSaveManager", [](Component* c) { return dynamic_cast<ProjectSaveManager*>(c) != nullptr; }},
        {"CurrencyManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::CurrencyManager*>(c) != nullptr; }},
        {"AchievementManager",
         [](Component* c) { return dynamic_cast<Vog::Managers::AchievementManager*>(c) != nullptr; }},
        {"LevelsManager", [](Component* c) { return dynamic_cast<LevelsManager*>(c) != nullptr; }},
        {"GameEventsManager", [](Component* c) { return dynamic_cast<GameEventsManager*>(c) != nullptr; }},
        {"GameplayManager", [](Component* c) { return dynamic_cast<GameplayManager*>(c) != nullptr; }},
    };
    Names names;
    for (Component* component : root.GetObject().GetComponents<Component>()) {
        // A component that matches no type in the table stays "unknown", so a newly attached
        // manager shows up as a difference instead of being passed over.
        std::string name = "unknown";
        for (const auto& [kindName, is] : kinds) {
            if (is(component)) {
                name = kindName;
            }
        }
        names.push_back(name);
    }
    return names;
}

// Runs the whole start in one go, without stepping a frame, and then checks the order of the
// components, that each manager is ready and the first effects of Initialize.
TEST_F(MainManagerTest, AttachesAndPreparesTheManagersInStartUpOrder) {
    Ref<Follower> follower;
    MainManager& root = StartUp([&follower](Scene& scene, MainManager& mainManager) {
        follower = &scene.CreateObject("Camera").AddComponent<Follower>();
        // Switched off first, so that finding it enabled at the end proves start-up did it.
        follower->SetEnabled(false);
        mainManager.camFollower = follower;
        // No save file is written here, so without this the root would wait for the policy and
        // attach only the managers that come before Initialize.
        mainManager.showPrivacyPolicy = false;
    });

    EXPECT_EQ(AttachedComponents(root),
              (Names{"MainManager", "InputManager", "ConsoleManager", "ContentManager", "EventManager",
                     "SettingsManager", "AdvertisingManager", "AnalyticsManager", "ProjectSaveManager",
                     "CurrencyManager", "AchievementManager", "LevelsManager", "GameEventsManager",
                     "GameplayManager"}));
    EXPECT_TRUE(Vog::Managers::InputManager::Prepared());
    EXPECT_TRUE(Vog::Managers::ConsoleManager::Prepared());
    EXPECT_TRUE(Vog::Managers::ContentManager::Prepared());
    EXPECT_EQ(PreparedInitializeManagers(), ALL_INITIALIZE_MANAGERS);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Console ready."));

    EXPECT_EQ(AnalyticsManager::Instance()->SdkWrapperNames(),
              (Names{"EventAnalyticsSdkWrapper", "AttributionSdkWrapper", "SocialSdkWrapper"}));
    // Only the start itself is logged: the first day is day zero, which sends no login event.
    EXPECT_EQ(Events(), LoginDays({}));
    EXPECT_EQ(Save().LoadRequests(), 1);
    EXPECT_EQ(Save().RestoreRequests(), 1);
    // No frame has been stepped yet, so the gameplay scene has not loaded and the game is still in
    // its first state.
    EXPECT_EQ(root.CurrentGameState(), GameStates::Loading);
    EXPECT_TRUE(follower->Enabled());
    EXPECT_TRUE(Vog::Input::TouchInputSystem::IsInputActive());
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// How the first scene-loaded notification and the end of Initialize meet.
struct FirstScreenCase {
    const char* name;
    bool saveFile;
    bool attachedByCode; // no start-up scene: the gameplay scene's load is the first notification
    // What is open directly after the start, before a single frame.
    Names screensAtStart;
    bool acceptPolicy;
    // The list is a history: PrivacyPolicy stays in it after the player has accepted and MainMenu
    // has followed.
    Names screensAtEnd;
};

// Lets a failure name the row; without it GoogleTest prints a type it does not know as raw bytes.
void PrintTo(const FirstScreenCase& row, std::ostream* out) {
    *out << row.name;
}

// Takes the parameter from WithParamInterface and not from TestWithParam, because MainManagerTest
// already brings in ::testing::Test and a second copy of that base would be ambiguous.
class MainManagerFirstScreen : public MainManagerTest,
                               public ::testing::WithParamInterface<FirstScreenCase> {};

// The main menu needs both a scene-loaded notification and a finished Initialize, and these can
// come in either order. Whichever comes second opens the menu, and the menu must not open again
// when further scenes load.
TEST_P(MainManagerFirstScreen, OpensExactlyOnceWhicheverHalfComesFirst) {
    const FirstScreenCase& row = GetParam();
    if (row.saveFile) {
        WriteSaveFile();
    }
    // Adding the components directly loads no scene, so Initialize finishes with no notification
    // yet and no screen is open.
    if (row.attachedByCode) {
        Platform::CreateObject("GuiManager").AddComponent<GuiManager>();
        Platform::CreateObject("MainManager").AddComponent<MainManager>();
    } else {
        StartUp();
    }
    EXPECT_EQ(Gui().OpenedScreens(), row.screensAtStart);

    if (row.acceptPolicy) {
        Gui().AcceptPrivacyPolicy();
    }
    // Enough frames for the gameplay scene to load and become the active one, as the next line
    // confirms.
    Frames(5);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "GameplayScene");
    EXPECT_EQ(Gui().OpenedScreens(), row.screensAtEnd);
}

// In the first row the save file lets Initialize finish before the start-up scene reports itself
// loaded. In the second that report comes while the policy is waiting, so accepting opens the
// menu. In the third the menu has to wait for the gameplay scene.
INSTANTIATE_TEST_SUITE_P(
    Startup, MainManagerFirstScreen,
    ::testing::Values(
        FirstScreenCase{"SceneLoadedAfterInitialize", true, false, {"MainMenu"}, false, {"MainMenu"}},
        FirstScreenCase{"SceneLoadedBeforeInitialize",
                        false,
                        false,
                        {"PrivacyPolicy"},
                        true,
                        {"PrivacyPolicy", "MainMenu"}},
        FirstScreenCase{"GameplaySceneIsTheFirstNotification", true, true, {}, false, {"MainMenu"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrivacyGateCase {
    const char* name;
    bool saveFile;
    bool showPrivacyPolicy;
    // True when there is a save file or the policy is hidden. Only a first start with the policy
    // shown has to wait.
    bool initializesAtOnce;
};

void PrintTo(const PrivacyGateCase& row, std::ostream* out) {
    *out << row.name;
}

class MainManagerPrivacyGate : public MainManagerTest,
                               public ::testing::WithParamInterface<PrivacyGateCase> {};

TEST_P(MainManagerPrivacyGate, InitializesOnlyOnceThePolicyCountsAsAccepted) {
    const PrivacyGateCase& row = GetParam();
    if (row.saveFile) {
        WriteSaveFile();
    }
    MainManager& root = StartUp(
        [&row](Scene&, MainManager& mainManager) { mainManager.showPrivacyPolicy = row.showPrivacyPolicy; });

    EXPECT_EQ(Gui().IsPrivacyPolicyWaiting(), !row.initializesAtOnce);
    // While the policy waits, not one of the ten managers may be ready, so nothing is logged or
    // saved before the player agrees.
    EXPECT_EQ(PreparedInitializeManagers(), row.initializesAtOnce ? ALL_INITIALIZE_MANAGERS : Names{});
    EXPECT_EQ(root.CurrentGameState(), row.initializesAtOnce ? GameStates::Loading : GameStates::None);

    // Also called in the rows that have already initialized. There it must change nothing: a
    // second Initialize would show up below as another ev_game_start.
    Gui().AcceptPrivacyPolicy();
    EXPECT_EQ(PreparedInitializeManagers(), ALL_INITIALIZE_MANAGERS);
    EXPECT_EQ(root.CurrentGameState(), GameStates::Loading);
    EXPECT_EQ(Events(), LoginDays({}));
}

// These are all four combinations of the two conditions, and only the last one waits.
INSTANTIATE_TEST_SUITE_P(Startup, MainManagerPrivacyGate,
                         ::testing::Values(PrivacyGateCase{"SaveFileAndPolicyShown", true, true, true},
                                           PrivacyGateCase{"SaveFileAndPolicyHidden", true, false, true},
                                           PrivacyGateCase{"NoSaveFileAndPolicyHidden", false, false, true},
                                           PrivacyGateCase{"NoSaveFileAndPolicyShown", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainManagerTest, ADuplicateRootIsDestroyedAndStartsNothing) {
    MainManager& root = StartAccepted();
    // Compared again at the end, to show that the second root did not attach its managers to the
    // first one's object.
    const std::size_t attached = root.GetObject().GetComponents<Component>().size();

    // A Ref and not a plain pointer, because it reads as empty once the object has been destroyed.
    Ref<Platform::Object> second = &Platform::CreateObject("SecondRoot");
    second->AddComponent<MainManager>();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Duplicate manager MainManager - Destroy action"));

    // The error is logged as soon as the component is added; the step lets the destruction take
    // effect before the reference is read.
    engine.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(MainManager::Instance(), &root);
    EXPECT_EQ(root.GetObject().GetComponents<Component>().size(), attached);
    EXPECT_EQ(Events(), LoginDays({}));
}

class MainManagerGameState : public MainManagerTest, public ::testing::WithParamInterface<GameStates> {};

// Loading is the state the root is already in after the start, so that row also shows that setting
// the same state again is still broadcast.
TEST_P(MainManagerGameState, IsStoredAndBroadcastAndOnlyNoneIsAnError) {
    const GameStates state = GetParam();
    MainManager& root = StartAccepted();
    std::vector<GameStates> heard;
    // Set to the number of errors at the moment the listener is called. For None it must still be
    // 0, which proves that the listeners hear of the change before the error is logged.
    std::size_t errorsWhenHeard = 0;
    GameEventsManager::Instance()->OnGameStateChanged.Add([&](GameStates changed) {
        heard.push_back(changed);
        errorsWhenHeard = log.CountOf(Platform::LogLevel::Error);
    });

    root.ChangeGameState(state);

    EXPECT_EQ(root.CurrentGameState(), state);
    EXPECT_EQ(heard, std::vector{state});
    EXPECT_EQ(errorsWhenHeard, 0u);
    // Compares both ways: None has to log the error, and the other three states must not.
    EXPECT_EQ(log.Contains(Platform::LogLevel::Error, "None GameState, there is something wrong"),
              state == GameStates::None);
}

INSTANTIATE_TEST_SUITE_P(Startup, MainManagerGameState,
                         ::testing::Values(GameStates::Loading, GameStates::MainMenu, GameStates::Game,
                                           GameStates::None),
                         [](const auto& info) {
                             return std::string(Platform::EnumNames<GameStates>::ToString(info.param));
                         });

TEST_F(MainManagerTest, LoadSceneAddsTheSceneTellsItsNameOnceLoadedAndKeepsPlayInTheGameplayScene) {
    engine.Scenes().Register("Chapter2", [](Scene& scene) { scene.CreateObject("Crypt"); });
    MainManager& root = StartAccepted();
    // Lets the gameplay scene finish loading first, so that the listener added below hears only of
    // Chapter2.
    Frames(3);
    std::vector<std::string> loaded;
    root.onLoadSceneDone.Add([&loaded](const std::string& name) { loaded.push_back(name); });

    root.LoadScene("Chapter2");
    EXPECT_TRUE(loaded.empty()) << "the load takes frames";
    Frames(5);

    EXPECT_EQ(loaded, std::vector<std::string>{"Chapter2"});
    // Shows that the scene's builder really ran. The check after it shows that the new scene was
    // added beside the gameplay scene without becoming the active one.
    EXPECT_NE(engine.FindObject("Crypt"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "GameplayScene");
}

TEST_F(MainManagerTest, OpensScreensAndPopupsByTheirValuesName) {
    // The screens are the content's layouts.
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    // Writing the save puts back the content root it found, so the full content set just above
    // stays in use for the start.
    MainManager& root = StartAccepted();
    bool followedUp = false;
    Frames(60); // the menu slides in first, and no screen is taken while it does

    // The callback belongs to this one opening; the flag it sets is checked after the popup has
    // opened too.
    root.OpenScreen(Screens::Gameplay, [&followedUp] { followedUp = true; });
    // The screen's entry animation plays first.
    Frames(60);
    root.OpenPopup(Popups::GameWon);
    Frames(60);

    EXPECT_EQ(Gui().OpenedScreens(), (Names{"MainMenu", "Gameplay"}));
    EXPECT_TRUE(followedUp);
    EXPECT_EQ(Gui().OpenedPopups(), Names{"GameWon"});
}

TEST_F(MainManagerTest, KeyAOpensTheFirstTutorialOnTheFrameItGoesDown) {
    StartAccepted();
    // Another key goes first, to show that not just any key opens the tutorial.
    engine.GetInput().Queue(KeyDown(Platform::Key::B));
    engine.Step();
    EXPECT_TRUE(Gui().OpenedPopups().empty());

    engine.GetInput().Queue(KeyDown(Platform::Key::A));
    // No release is queued, so the key stays down through all three frames. Finding exactly one
    // popup shows that only the frame of the press counts.
    Frames(3);
    EXPECT_EQ(Gui().OpenedPopups(), Names{"Tutorial_One"});
}

class MainManagerSessionZones : public MainManagerTest, public ::testing::WithParamInterface<int> {};

// Starts at 23:30 local time and looks again one hour later. The date in UTC stays the same in
// both zones, 14:30 to 15:30 at UTC+9 and 04:30 to 05:30 at UTC-5, so counting days in UTC or by
// elapsed time would miss the new day.
TEST_P(MainManagerSessionZones, AStartOnTheNextLocalDateIsDayOne) {
    const int offset = GetParam();
    // Set before the start, because start-up stamps the session with the local date.
    engine.GetClock().utcOffsetSeconds = offset;
    now = LocalTime(DAY_ZERO, 23, 30, offset);
    StartAccepted();
    EXPECT_EQ(Save().PlayerProgressSave().sessionDayZeroTimestamp, LocalMidnight(DAY_ZERO, offset));
    EXPECT_EQ(Save().PlayerProgressSave().sessionPreviousTimestamp, LocalMidnight(DAY_ZERO, offset));
    EXPECT_EQ(Save().SaveLocalRequests(), START_UP_SAVE_REQUESTS);

    // An hour later, just past the local midnight.
    now = LocalTime(DAY_ZERO, 23, 30, offset) + hours(1);
    // The start already ran this check once for day zero; calling it directly plays a later
    // session without starting the game again.
    MainManager::Instance()->UpdateSessionTimestamps();

    EXPECT_EQ(Events(), LoginDays({"1"}));
    // Day zero stays fixed from the first start on. Only the stamp of the previous session moves,
    // to the midnight of the new day.
    EXPECT_EQ(Save().PlayerProgressSave().sessionDayZeroTimestamp, LocalMidnight(DAY_ZERO, offset));
    EXPECT_EQ(Save().PlayerProgressSave().sessionPreviousTimestamp,
              LocalMidnight(sys_days(DAY_ZERO) + days(1), offset));
    EXPECT_EQ(Save().SaveLocalRequests(), START_UP_SAVE_REQUESTS + 1);
}

INSTANTIATE_TEST_SUITE_P(Startup, MainManagerSessionZones, ::testing::Values(-5 * HOUR, 9 * HOUR),
                         [](const auto& info) { return info.param < 0 ? "UtcMinus5" : "UtcPlus9"; });

struct LoginDayCase {
    int daysAfterFirst;
    // Empty for a day that is not tracked, although that day is still saved.
    Names sentDays;
};

void PrintTo(const LoginDayCase& row, std::ostream* out) {
    *out << "day " << row.daysAfterFirst;
}

class MainManagerLoginDays : public MainManagerTest, public ::testing::WithParamInterface<LoginDayCase> {};

// Separates two results of a new day: the login event depends on which day it is, whereas the
// stamp moves and one more save is requested in every row.
TEST_P(MainManagerLoginDays, AreSentOnlyOnTrackableDaysAndEveryNewDayIsSaved) {
    const LoginDayCase& row = GetParam();
    StartAccepted();

    now += days(row.daysAfterFirst);
    MainManager::Instance()->UpdateSessionTimestamps();

    EXPECT_EQ(Events(), LoginDays(row.sentDays));
    EXPECT_EQ(Save().PlayerProgressSave().sessionDayZeroTimestamp, LocalMidnight(DAY_ZERO, 0));
    EXPECT_EQ(Save().PlayerProgressSave().sessionPreviousTimestamp,
              LocalMidnight(sys_days(DAY_ZERO) + days(row.daysAfterFirst), 0));
    EXPECT_EQ(Save().SaveLocalRequests(), START_UP_SAVE_REQUESTS + 1);
}

// Days 2 and 8 are the untracked ones, each right after a tracked day. The jump to day 30 sends
// "30" alone: the tracked days skipped on the way are not sent afterwards.
INSTANTIATE_TEST_SUITE_P(Startup, MainManagerLoginDays,
                         ::testing::Values(LoginDayCase{1, {"1"}}, LoginDayCase{2, {}},
                                           LoginDayCase{3, {"3"}}, LoginDayCase{7, {"7"}},
                                           LoginDayCase{8, {}}, LoginDayCase{30, {"30"}}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.daysAfterFirst); });

// A start that is not on a later calendar day than the previous one.
class MainManagerRepeatedSession : public MainManagerTest,
                                   public ::testing::WithParamInterface<system_clock::duration> {};

TEST_P(MainManagerRepeatedSession, ChangesAndSavesNothing) {
    StartAccepted();
    // A copy, so the update below cannot change the values it is compared with.
    const Vog::Saves::PlayerProgressSave before = Save().PlayerProgressSave();

    now += GetParam();
    MainManager::Instance()->UpdateSessionTimestamps();

    EXPECT_EQ(Events(), LoginDays({}));
    EXPECT_EQ(Save().PlayerProgressSave().sessionDayZeroTimestamp, before.sessionDayZeroTimestamp);
    EXPECT_EQ(Save().PlayerProgressSave().sessionPreviousTimestamp, before.sessionPreviousTimestamp);
    EXPECT_EQ(Save().SaveLocalRequests(), START_UP_SAVE_REQUESTS);
}

// Eleven hours after noon is 23:00 on the same date. The second value sets the clock back a whole
// day, which must neither move the stamps nor send an event.
INSTANTIATE_TEST_SUITE_P(Startup, MainManagerRepeatedSession,
                         ::testing::Values(system_clock::duration(hours(11)),
                                           system_clock::duration(-days(1))),
                         [](const auto& info) {
                             return info.param > system_clock::duration{} ? "SameDay" : "ClockWentBack";
                         });

struct ForcedSaveCase {
    const char* name;
    // What the platform tells the engine in this row; the test itself does nothing else after the
    // start.
    std::function<void(Platform::Engine&)> notify;
    int forcedSaves;
};

void PrintTo(const ForcedSaveCase& row, std::ostream* out) {
    *out << row.name;
}

class MainManagerForcedSave : public MainManagerTest, public ::testing::WithParamInterface<ForcedSaveCase> {};

// The counter is compared as a total and not as a difference. That works because the start forces
// no save by itself, as the rows expecting 0 confirm.
TEST_P(MainManagerForcedSave, HappensOnPauseAndQuitOnly) {
    const ForcedSaveCase& row = GetParam();
    StartAccepted();

    row.notify(engine);

    EXPECT_EQ(Save().SaveLocalForceRequests(), row.forcedSaves);
}

// Pausing and resuming go through the same call with opposite arguments, so a handler that ignored
// the argument would fail the second row.
INSTANTIATE_TEST_SUITE_P(
    Startup, MainManagerForcedSave,
    ::testing::Values(ForcedSaveCase{"Paused", [](Platform::Engine& e) { e.NotifyPause(true); }, 1},
                      ForcedSaveCase{"Resumed", [](Platform::Engine& e) { e.NotifyPause(false); }, 0},
                      ForcedSaveCase{"FocusLost", [](Platform::Engine& e) { e.NotifyFocus(false); }, 0},
                      ForcedSaveCase{"Quit", [](Platform::Engine& e) { e.RequestQuit(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A pause or quit can come before the player has answered the policy. The save manager does not
// exist yet, so the root has to let both notifications pass without using it and without logging
// an error.
TEST_F(MainManagerTest, APauseWhileThePolicyWaitsHasNoSaveToForce) {
    StartUp();
    engine.NotifyPause(true);
    engine.RequestQuit();
    EXPECT_EQ(MainManager::SaveManager(), nullptr);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

} // namespace
