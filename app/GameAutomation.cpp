#include "app/GameAutomation.h"

#include "app/Driver.h"
#include "app/GuiAutomation.h"
#include "app/MetaAutomation.h"
#include "app/StateDump.h"
#include "framework/gui/GuiManager.h"
#include "framework/gui/VogButton.h"
#include "framework/gui/TextApplier.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/LocalizationManager.h"
#include "framework/managers/SettingsManager.h"
#include "framework/managers/SoundManager.h"
#include "framework/managers/VibrationsHandler.h"
#include "framework/saves/SaveSystem.h"
#include "game/MainManager.h"
#include "game/characters/Enemy.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemComponent.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/LevelsManager.h"
#include "game/saves/MainSave.h"
#include "game/screens/SingleScreenGameplay.h"
#include "game/screens/LevelSelectionButton.h"
#include "game/screens/SingleScreenMainMenu.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Files.h"

#include <memory>
#include <string>

namespace App {
namespace {

using Json = StateDump::Json;

Json Position(Platform::Vector2 position) {
    return Json::array({position.x, position.y});
}

Json RoomPosition(const Platform::Ref<Room>& room) {
    return room ? Position(room->roomPosition) : Json();
}

Json RoomEntry(const Level& level, const Room& room) {
    const auto [number, status] = level.GetRoomInfo(&room);
    return {
        {"pos", Position(room.roomPosition)},
        {"state", Platform::EnumNames<RoomState>::ToString(room.State())},
        {"status", Platform::EnumNames<RoomStatus>::ToString(status)},
        {"number", number},
        {"monster", room.IsEnemyHere()},
        {"item", room.IsItemHere() && room.item->Item() ? room.item->Item()->Id() : std::string()},
        {"treasure", room.IsTreasureHere()},
        {"mark", room.CurrentMarkIndex()},
        // Seen by the player: the room in which the player stands counts, and so does the exit, which
        // shows as seen from the first turn.
        {"visited", room.State() != RoomState::NotVisited},
    };
}

Json Rooms(const GameplayManager& gameplay) {
    Json rooms = Json::array();
    if (!gameplay.CurrentLevel) {
        return rooms;
    }
    for (const auto& room : gameplay.CurrentLevel->rooms) {
        if (room) {
            rooms.push_back(RoomEntry(*gameplay.CurrentLevel, *room));
        }
    }
    return rooms;
}

// The room the monster after the player stands in; a monster on the move counts in the room it left.
Json ActiveEnemy(const GameplayManager& gameplay) {
    const Room* room =
        gameplay.activeEnemy ? gameplay.activeEnemy->GetObject().GetComponentInParent<Room>() : nullptr;
    return room ? Position(room->roomPosition) : Json();
}

Json EnemyStates(const GameplayManager& gameplay) {
    Json states = Json::array();
    if (!gameplay.CurrentLevel) {
        return states;
    }
    for (const Room* room : gameplay.CurrentLevel->GetRoomsWithEnemies()) {
        states.push_back(
            {{"pos", Position(room->roomPosition)},
             {"state", Platform::EnumNames<Enemy::EnemyState>::ToString(room->enemy->CurrentState())}});
    }
    return states;
}

Json SafePath(const GameplayManager& gameplay) {
    Json path = Json::array();
    if (gameplay.CurrentLevel && gameplay.CurrentLevel->safePath) {
        for (const auto& room : *gameplay.CurrentLevel->safePath) {
            path.push_back(room ? Position(room->roomPosition) : Json());
        }
    }
    return path;
}

// Item id to count, in the order the kinds were taken.
Json Inventory(const GameplayManager& gameplay) {
    Json inventory = Json::object();
    const PlayerInventoryComponent* carried = gameplay.player ? gameplay.player->Inventory() : nullptr;
    if (carried) {
        for (const auto& entry : carried->Items()) {
            inventory[entry.item->Id()] = entry.count;
        }
    }
    return inventory;
}

// Whether "guiLockAllButtons" was the later of the two lock events.
struct LockTracker {
    bool locked = false;
};

Json Gameplay(const LockTracker& lock) {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    if (!gameplay) {
        return Json();
    }
    const HealthComponent* health = gameplay->player ? gameplay->player->healthComponent.Get() : nullptr;
    return {
        {"state", Platform::EnumNames<GameplayState>::ToString(gameplay->CurrentState())},
        {"levelId", gameplay->CurrentLevelInfo().levelID},
        {"room", RoomPosition(gameplay->CurrentRoom)},
        {"previousRoom", RoomPosition(gameplay->PreviousRoom)},
        {"stars", gameplay->NumberOfStars()},
        {"enemies", gameplay->NumberOfEnemies()},
        {"playerWillDie", gameplay->PlayerWillDie()},
        {"playerWillTakeDamage", gameplay->PlayerWillTakeDamage()},
        {"hp", gameplay->PlayerHitPoints()},
        {"maxHp", health ? health->MaxHealth() : 0},
        {"nextMove", Position(gameplay->NextMoveDirection)},
        {"locked", lock.locked},
        // The turn logic's own lock, which every world press, tool and map request obeys.
        {"controlsLocked", gameplay->ControlsLocked()},
        {"mapView", gameplay->IsMapViewOpened()},
        {"activeEnemy", ActiveEnemy(*gameplay)},
        {"enemyStates", EnemyStates(*gameplay)},
        {"followStepsLeft", gameplay->activeEnemy ? Json(gameplay->activeEnemy->FollowStepsLeft()) : Json()},
        {"safePath", SafePath(*gameplay)},
        {"inventory", Inventory(*gameplay)},
        {"rooms", Rooms(*gameplay)},
    };
}

Json GameState() {
    const MainManager* root = MainManager::InstanceIfPresent();
    return root ? Json(Platform::EnumNames<GameStates>::ToString(root->CurrentGameState())) : Json();
}

Json OpenScreen() {
    const auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    return gui && gui->GetCurrent() ? Json(gui->GetCurrent()->GetGUIElemName()) : Json();
}

// Every popup opened so far, in order, until the popups can close.
Json OpenedPopups() {
    const auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    return gui ? Json(gui->OpenedPopups()) : Json::array();
}

Json CameraState() {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) {
        return Json();
    }
    const Platform::Vector3 position = camera->GetObject().Position();
    return {{"position", Json::array({position.x, position.y, position.z})},
            {"size", camera->orthographicSize}};
}

constexpr std::size_t RECENT_CLIPS = 6;

// Beside the engine's sources: the ambient by clip name, the clips that started in the last frame and
// the last ones heard.
Json Audio() {
    auto* sound = Vog::Managers::SoundManager::InstanceIfPresent();
    if (!sound) {
        return Json::object();
    }
    using Names = Platform::EnumNames<Vog::Sounds::AudioClipName>;
    const auto names = [](const std::vector<Vog::Sounds::AudioClipName>& clips) {
        Json list = Json::array();
        for (const auto name : clips) {
            list.push_back(Names::ToString(name));
        }
        return list;
    };
    const auto* ambient = sound->GetAmbientAudioSource();
    return {{"ambient", Names::ToString(sound->CurrentAmbient())},
            {"ambientPlaying", ambient && ambient->IsPlaying()},
            {"started", names(sound->StartedThisFrame())},
            {"recent", names(sound->RecentlyStarted(RECENT_CLIPS))},
            {"asked", sound->PlayedClips().size()}};
}

Json Settings() {
    const auto* settings = Vog::Managers::SettingsManager::InstanceIfPresent();
    if (!settings) {
        return Json();
    }
    return {{"masterVolume", settings->MasterVolume()},   {"music", settings->SettingsMusicVolume()},
            {"sounds", settings->SettingsSoundsVolume()}, {"vibrations", settings->Vibrations()},
            {"notifications", settings->Notifications()}, {"locale", settings->Locale()}};
}

// The last events handed to the analytics back-ends, oldest first, each with its parameters.
Json Analytics() {
    const auto* analytics = Vog::Managers::AnalyticsManager::InstanceIfPresent();
    if (!analytics) {
        return Json();
    }
    Json last = Json::array();
    for (const auto& event : analytics->RecentEvents()) {
        Json parameters = Json::object();
        for (const auto& [key, value] : event.params) {
            parameters[key] = value;
        }
        last.push_back({{"name", event.name}, {"parameters", parameters}});
    }
    return {{"last", last}};
}

Json Locale() {
    const auto* localization = Vog::Managers::LocalizationManager::InstanceIfPresent();
    return localization ? Json(localization->CurrentLocale()) : Json();
}

Json Haptics() {
    Json played = Json::array();
    for (const auto type : Vog::Managers::VibrationsHandler::Played()) {
        played.push_back(Platform::EnumNames<Vog::Managers::HapticTypes>::ToString(type));
    }
    return played;
}

// The player choosing a language in the settings.
Outcome SetLocale(const ScriptLine& line) {
    auto* localization = Vog::Managers::LocalizationManager::InstanceIfPresent();
    if (!localization) {
        return Outcome::Fail(ExitCode::Failure, "locale: the game has not started up");
    }
    if (!localization->IsLocaleValid(line.args.at(0))) {
        return Outcome::Fail(ExitCode::BadInput,
                             "locale: " + line.args.at(0) + " is not a locale of the game");
    }
    localization->SetCurrentLocale(line.args.at(0), true, true, true);
    return Outcome::Ok();
}

// A popup opened by its name as the game opens it, for the popups a script cannot reach by taps yet.
Outcome OpenPopup(const ScriptLine& line) {
    MainManager* root = MainManager::InstanceIfPresent();
    if (!root) {
        return Outcome::Fail(ExitCode::Failure, "open-popup: the game has not started up");
    }
    const auto popup = Platform::EnumNames<Popups>::Parse(line.args.at(0));
    if (!popup) {
        return Outcome::Fail(ExitCode::BadInput, "open-popup: " + line.args.at(0) + " is not a popup of the game");
    }
    root->OpenPopup(*popup);
    return Outcome::Ok();
}

// The GUI refuses a screen while another element is still opening (the menu sliding in): like a
// finger, which can press a level only once the menu is up, the commands wait for that. From
// `--level`'s hook the menu is up already, so no frame is stepped inside a frame.
constexpr int MAX_OPENING_FRAMES = 600;
void WaitWhileAnElementOpens(Driver& driver) {
    const auto opening = [] {
        const auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
        return gui && gui->ElemToOpen;
    };
    for (int frame = 0; frame < MAX_OPENING_FRAMES && opening(); ++frame) {
        driver.StepFrames(1);
    }
}

Outcome StartLevel(const ScriptLine& line) {
    const std::string& levelId = line.args.at(0);
    LevelsManager* levels = LevelsManager::InstanceIfPresent();
    if (!levels) {
        return Outcome::Fail(ExitCode::Failure, "start-level: the game has not started up");
    }
    if (!levels->LevelsInfo().TryGetLevelByID(levelId)) {
        return Outcome::Fail(ExitCode::BadInput, "start-level: no level " + levelId + " in the catalogue");
    }
    levels->OpenLevel(levelId);
    return Outcome::Ok();
}

// The most frames a button's press animation may take before its click lands.
constexpr int PRESS_ANIMATION_FRAMES = 120;

// A finger on one of the gameplay screen's buttons, and the frames until its click lands, so that the
// next line sees what the press did. A button a finger could not press now (the tool slot while
// nothing is carried, a screen not shown) takes no press and nothing happens, as for the player;
// whether the press is obeyed is the screen's and the turn logic's to say.
Outcome PressHudButton(Driver& driver, const std::string& command, const std::string& button) {
    if (!GameplayManager::InstanceIfPresent()) {
        return Outcome::Fail(ExitCode::Failure, command + ": the game has not started up");
    }
    Platform::Object* object = Platform::Engine::Current().FindObject(button, true);
    auto* vogButton = object ? object->GetComponent<Vog::Gui::VogButton>() : nullptr;
    if (!vogButton || WhyNotPressable(*object)) {
        return Outcome::Ok();
    }
    auto clicked = std::make_shared<bool>(false);
    const Platform::EventToken token = vogButton->onClick.Add([clicked] { *clicked = true; });
    const Platform::Ref<Vog::Gui::VogButton> stillThere(vogButton);
    const auto lines = driver.Parse("tap-ui " + button);
    Outcome outcome = driver.Run(std::get<std::vector<ScriptLine>>(lines));
    for (int frame = 0; frame < PRESS_ANIMATION_FRAMES && !*clicked; ++frame) {
        driver.StepFrames(1);
    }
    if (stillThere) {
        stillThere->onClick.Remove(token);
    }
    return outcome;
}

Json Hud() {
    const auto* screen = Platform::Engine::Current().FindObjectOfType<SingleScreenGameplay>();
    if (!screen) {
        return Json();
    }
    return {
        {"hearts", screen->HeartLooks()},
        {"stars", screen->StarLooks()},
        {"eye", Platform::EnumNames<SingleScreenGameplay::EyeState>::ToString(screen->Eye())},
        {"senseText", screen->SenseText()},
        {"keys", screen->KeysShown()},
        {"item", screen->ItemShown()},
        {"mapView", screen->isMapViewOpened},
        {"levelTitle", screen->LevelTitleShown()},
    };
}

// The damaged saves kept aside in the data folder.
Json DamagedSaves(const std::string& saveName) {
    Json kept = Json::array();
    const std::string prefix = saveName + std::string(Vog::Saves::SaveSystem::CORRUPTED_SUFFIX);
    for (const auto& file : Platform::Files::ListFiles(Platform::Files::DataDirectory())) {
        if (file.filename().string().starts_with(prefix)) {
            kept.push_back(file.filename().string());
        }
    }
    return kept;
}

// The save as a tester sees it: the file, the writes of this run, the results, the level in progress
// and what was wrong with the file found at start.
Json SaveState() {
    const Vog::Managers::ProjectSaveManager* manager = MainManager::SaveManager();
    const MainSave* save = MainSave::Current();
    if (!manager || !save) {
        return Json();
    }
    Json levels = Json::object();
    for (const LevelSaveData& record : save->levelsSave.LevelSaves()) {
        levels[record.levelID] = {{"stars", record.stars}, {"completed", record.isCompletedOnce}};
    }
    const std::string& inProgress = save->continueSave.LevelID();
    return {
        {"exists", Platform::Files::Exists(Platform::Files::DataDirectory() / save->FileName())},
        {"writes", manager->Writes()},
        {"requests", manager->SaveLocalRequests()},
        {"pending", manager->SaveScheduled()},
        {"levels", levels},
        {"continue", inProgress.empty() ? Json() : Json(inProgress)},
        {"problem", manager->LoadProblem() ? Json(*manager->LoadProblem()) : Json()},
        {"damaged", DamagedSaves(save->FileName())},
    };
}

// What the main menu's resume popup will do.
Outcome ResumeLevel() {
    LevelsManager* levels = LevelsManager::InstanceIfPresent();
    const MainSave* save = MainSave::Current();
    if (!levels || !save) {
        return Outcome::Fail(ExitCode::Failure, "resume: the game has not started up");
    }
    if (save->continueSave.LevelID().empty()) {
        return Outcome::Fail(ExitCode::ExpectationFailed, "resume: no level in progress is saved");
    }
    levels->ResumeLevel();
    return Outcome::Ok();
}

// The lock events, heard on the interface bus from before the game boots.
void ListenToTheLock(const std::shared_ptr<LockTracker>& lock) {
    Vog::Managers::EventManager::StartListening(std::string(GameplayManager::LOCK_BUTTONS_EVENT),
                                                [lock](const std::string&) { lock->locked = true; });
    Vog::Managers::EventManager::StartListening(std::string(GameplayManager::UNLOCK_BUTTONS_EVENT),
                                                [lock](const std::string&) { lock->locked = false; });
}

// A restarted game starts with empty event buses, as a new process would: the lock is heard anew.
Outcome Restart(const RestartGame& restartGame, bool quitFirst, const std::shared_ptr<LockTracker>& lock) {
    if (!restartGame(quitFirst)) {
        return Outcome::Fail(ExitCode::Failure, "restart: the game refused to quit");
    }
    lock->locked = false;
    ListenToTheLock(lock);
    return Outcome::Ok();
}

// None until the interface has made it.
SingleScreenMainMenu* MainMenu() {
    auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
    return gui ? dynamic_cast<SingleScreenMainMenu*>(gui->GetMainMenuScreen()) : nullptr;
}

// The menu's list as the player sees it, in level order.
Json Menu() {
    Json levels = Json::array();
    const SingleScreenMainMenu* menu = MainMenu();
    if (menu) {
        for (const LevelSelectionButton* button : menu->LevelButtons()) {
            levels.push_back({{"id", button->levelToOpen.levelID},
                              {"name", button->levelName ? button->levelName->Text() : std::string()},
                              {"stars", button->ShownStars()},
                              {"completed", button->completedLevelIcon && button->completedLevelIcon->ActiveSelf()},
                              {"locked", button->IsLocked()}});
        }
    }
    return {{"levels", levels}, {"upPanel", menu && menu->upPanel && menu->upPanel->ActiveInHierarchy()}};
}

} // namespace

void AddGameAutomation(Driver& driver, StateDump& dump, RestartGame restartGame) {
    auto lock = std::make_shared<LockTracker>();
    ListenToTheLock(lock);
    driver.AddCommand("start-level", {Driver::Arg::Word}, [&driver](const ScriptLine& line) {
        WaitWhileAnElementOpens(driver);
        return StartLevel(line);
    });
    driver.AddCommand("resume", {}, [&driver](const ScriptLine&) {
        WaitWhileAnElementOpens(driver);
        Outcome outcome = ResumeLevel();
        // The menu's resume popup closes before the level takes over: wait for that, as a player would.
        const auto onTheMenu = [] {
            auto* gui = Vog::Managers::GuiManager::InstanceIfPresent();
            return gui && gui->GetCurrent() && gui->GetCurrent() == gui->GetMainMenuScreen();
        };
        for (int frame = 0; frame < MAX_OPENING_FRAMES && !outcome.stop && onTheMenu(); ++frame) {
            driver.StepFrames(1);
        }
        return outcome;
    });
    driver.AddCommand("restart", {},
                      [restartGame, lock](const ScriptLine&) { return Restart(restartGame, true, lock); });
    driver.AddCommand("kill", {},
                      [restartGame, lock](const ScriptLine&) { return Restart(restartGame, false, lock); });
    driver.AddCommand("map-toggle", {},
                      [&driver](const ScriptLine&) { return PressHudButton(driver, "map-toggle", "VogButton.Map"); });
    driver.AddCommand("item-click", {},
                      [&driver](const ScriptLine&) { return PressHudButton(driver, "item-click", "VogButton.Item"); });
    driver.AddCommand("open-popup", {Driver::Arg::Word}, [](const ScriptLine& line) { return OpenPopup(line); });
    dump.AddSection("gameState", GameState);
    dump.AddSection("screen", OpenScreen);
    dump.AddSection("popups", OpenedPopups);
    dump.AddSection("gameplay", [lock] { return Gameplay(*lock); });
    dump.AddSection("camera", CameraState);
    dump.AddSection("hud", Hud);
    dump.AddSection("save", SaveState);
    AddGuiAutomation(driver, dump, [lock] { return lock->locked; });
    driver.AddCommand("locale", {Driver::Arg::Word}, [](const ScriptLine& line) { return SetLocale(line); });
    dump.AddSection("audio", Audio);
    dump.AddSection("settings", Settings);
    dump.AddSection("locale", Locale);
    dump.AddSection("haptics", Haptics);
    AddMetaAutomation(dump);
    dump.AddSection("menu", Menu);
    dump.AddSection("analytics", Analytics);
}

} // namespace App
