// The gameplay popups in the real game: what each button calls, where the level goes through them,
// and that a finger pressing while a popup is still opening changes nothing.

#include "framework/gui/TextApplier.h"
#include "framework/managers/SettingsManager.h"
#include "game/items/ItemIds.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/saves/MainSave.h"
#include "game/screens/GameWonPopup.h"
#include "game/screens/PopupSettings.h"
#include "game/screens/PopupsFixture.h"
#include "game/screens/HudPieces.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace PopupsTest {
namespace {

using Platform::Json;
using Vog::Managers::AnalyticsManager;
using Vog::Managers::SettingsManager;

// Adds two lookups to the booted game that PopupsFixture provides. The tests below share one
// rhythm: start a level, open a popup, press a button, then compare the open popup, the level and
// the saves with a table row. Many loop over cases inside one game, so what a case leaves behind
// has to be cleared before the next one begins.
class PopupsTest : public PopupsFixture {
protected:
    // Needs the GameWon popup to be loaded, as the result of GetPopup is used directly. A button
    // that is absent and one that is present but inactive both count as not shown.
    static bool NextShown() {
        const Platform::Object* next = Gui().GetPopup("GameWon")->GetNode("VogButton.Next");
        return next && next->ActiveInHierarchy();
    }
    // Empty when the level has no saved record, so callers assert on it before they read a field.
    static std::optional<LevelSaveData> Result(const std::string& id) {
        return Levels().Saves().TryGetLevelSave(id);
    }
};

// All nine popups are opened in turn within one running level. Each pass therefore has to end with
// no popup open, or the next name check would see the wrong one.
TEST_F(PopupsTest, EveryPopupOpensByItsNameAndBackClosesThoseThatAllowIt) {
    struct Case {
        Popups popup;
        // False for the two popups that end a level: they stay open on Back until one of their
        // buttons or the code closes them.
        bool backCloses;
    };
    const std::vector<Case> cases{
        {Popups::FinishLevel, true}, {Popups::GameWon, false},     {Popups::GameLost, false},
        {Popups::Pause, true},       {Popups::Tutorial_One, true}, {Popups::ResumeGame, true},
        {Popups::Settings, true},    {Popups::Tutorial_Two, true}, {Popups::Tutorial_Three, true},
    };
    StartLevel(TUTORIAL);
    for (const Case& c : cases) {
        // The enum value's own name is also the name the GUI knows the popup by, so renaming a
        // value breaks the match with its layout.
        const std::string name(Platform::EnumNames<Popups>::ToString(c.popup));
        SCOPED_TRACE(name);
        Open(c.popup);
        EXPECT_EQ(CurrentPopup(), name);
        Gui().OnBack();
        Frames(SETTLE);
        // CurrentPopup gives an empty text when nothing is open.
        EXPECT_EQ(CurrentPopup(), c.backCloses ? "" : name);
        // This is what removes GameWon and GameLost, which ignored Back. For the other rows the
        // popup is already gone by now.
        Gui().ClosePopup();
        Frames(SETTLE);
    }
    // Every layout found all its pieces and every button its action.
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

// Checks two things in order: Leave at the exit logs the level's end with its figures, and only
// then does the player meet the won popup, with the level still loaded behind it.
TEST_F(PopupsTest, LeavingAtTheExitReportsTheLevelsEndThenShowsTheWonPopup) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> carried;
        // The expected "item" parameter. Keys are counted apart, so two keys and a lantern give
        // "Item.Lantern" here and "2" in the field below, while empty hands give "none" and "0".
        std::string item;
        std::string keys;
    };
    const std::vector<Case> cases{
        {"nothing carried", {}, "none", "0"},
        {"two keys and the lantern", {{"Item.Key", 2}, {"Item.Lantern", 1}}, "Item.Lantern", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel(TUTORIAL);
        // Stops the test before the inventory is reached through a missing player.
        ASSERT_TRUE(Gameplay().player);
        for (const auto& [id, count] : c.carried) {
            ASSERT_TRUE(Gameplay().player->Inventory()->AddItem(id, count));
        }
        Frames(2);
        Open(Popups::FinishLevel);
        Press("VogButton.Leave");

        const AnalyticsManager::LoggedEvent* sent = LastEvent("ev_level_gameOver");
        // LastEvent gives null when no event of that name was logged, so this has to hold before
        // the parameters are read.
        ASSERT_NE(sent, nullptr);
        // Numbers are compared as text, because that is how the event carries them. Stars are 0
        // since no chest was opened, and the hp and enemy figures are those of the tutorial level
        // before a single turn was played.
        EXPECT_EQ(sent->params, (AnalyticsManager::Params{{"level", Gameplay().currentSpawnedLevel->Name()},
                                                          {"stars", "0"},
                                                          {"hp", "3"},
                                                          {"enemiesLeft", "1"},
                                                          {"enemiesDefeated", "0"},
                                                          {"item", c.item},
                                                          {"keys", c.keys}}));
        EXPECT_EQ(CurrentPopup(), "GameWon");
        // Nothing is decided before the won popup's buttons.
        EXPECT_TRUE(Gameplay().CurrentLevel);
        // No button of the won popup was pressed, so the level is still loaded. The test unloads
        // it itself to give the next case a fresh start.
        Gameplay().UnloadCurrentLevel(false);
        Frames(2);
    }
}

// AddStar counts as opening a chest. With one chest in the level, 0 opened leaves one closed and
// the text offers more exploring; 1 opened leaves none and the text only asks about leaving.
TEST_F(PopupsTest, TheExitSendsThePlayerBackForChestsOnlyWhileSomeAreClosed) {
    struct Case {
        int opened;
        std::string body;
    };
    // The tutorial has one chest.
    const std::vector<Case> cases{
        {0, "Stairs climb towards the daylight. Leave the dungeon now, or keep exploring for the chests you "
            "have not opened?"},
        {1, "Stairs climb towards the daylight. Every chest here is open: leave the dungeon now?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        StartLevel(TUTORIAL);
        for (int chest = 0; chest < c.opened; ++chest) {
            Gameplay().AddStar();
        }
        Open(Popups::FinishLevel);
        ASSERT_EQ(CurrentPopup(), "FinishLevel");
        // GetElemByName takes the type as its template argument and the short name "Body", whereas
        // GetNode, as in NextShown, takes the full name with the type in front.
        const auto* body = Gui().GetCurrentPopup()->GetElemByName<Vog::Gui::TextApplier>("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Text(), c.body);
        // Continue closes the popup but keeps the level, so the second case starts a level while
        // the first one is still loaded.
        Press("VogButton.Continue");
    }
}

// Continue must not count as the end of the level: no game-over event may be logged, and the turn
// must belong to the player again with actions allowed.
TEST_F(PopupsTest, ContinueAtTheExitClosesThePopupAndPlayGoesOn) {
    StartLevel(TUTORIAL);
    Open(Popups::FinishLevel);
    Press("VogButton.Continue");
    EXPECT_EQ(CurrentPopup(), "");
    EXPECT_EQ(LastEvent("ev_level_gameOver"), nullptr);
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
    EXPECT_TRUE(Gameplay().PlayerMayAct());
}

// A small catalogue: two chapters, the second of one level.
Json TwoChapters() {
    // Level ids come from the position in this list: the corridor is ch_0_lvl_1 and the hall,
    // alone in the second chapter, is ch_1_lvl_0. The hall's two treasures are what the star test
    // further down counts on.
    return Json::parse(R"({"chapters": [
        {"levels": [{"levelNameKey": "{levelName}", "level": "tutorial", "isStartingLevel": true, "treasuresCount": 1},
                    {"levelNameKey": "{levelName}", "level": "corridor", "treasuresCount": 1}]},
        {"levels": [{"levelNameKey": "{levelName}", "level": "hall", "treasuresCount": 2}]}]})");
}

TEST_F(PopupsTest, NextOpensTheFollowingLevelAcrossChaptersAndNoneFollowsTheLast) {
    struct Case {
        std::string won;
        // Empty when no level follows, in which case the Next button must be hidden.
        std::optional<std::string> next;
    };
    const std::vector<Case> cases{
        {"ch_0_lvl_0", "ch_0_lvl_1"}, {"ch_0_lvl_1", "ch_1_lvl_0"}, {"ch_1_lvl_0", std::nullopt}};
    // Replaces the running game's catalogue before a level starts, so that the ids in the table
    // are looked up in the small one.
    Root().gameData.levelData = LevelsInformation::Read(TwoChapters(), "two chapters");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // Each case starts its own level instead of relying on where the previous Next led, so the
        // rows do not depend on their order.
        StartLevel(c.won);
        Open(Popups::GameWon);
        EXPECT_EQ(NextShown(), c.next.has_value());
        if (!c.next) {
            // The last row has no button to press, and c.next must not be dereferenced when it is
            // empty.
            continue;
        }
        Press("VogButton.Next");
        EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, *c.next);
        EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
        EXPECT_EQ(CurrentPopup(), "");
        // The win has to be saved under the level that was won, although by now the following one
        // is in play.
        ASSERT_TRUE(Result(c.won));
        EXPECT_TRUE(Result(c.won)->isCompletedOnce);
    }
}

// Only the first chapter is listed in the menu: the win that hands over to another chapter says so.
TEST_F(PopupsTest, TheWonPopupSaysWhenNextLeadsIntoANewChapter) {
    struct Case {
        std::string won;
        std::string title;
        // Only the beginning of the body is compared, so the rest of the text may change without
        // breaking the test.
        std::string bodyStart;
    };
    // The chapter title needs both conditions: the level is the last of its chapter and another
    // chapter follows. ch_0_lvl_1 meets both. ch_1_lvl_0 also ends its chapter, but nothing comes
    // after it, so it keeps the ordinary title.
    const std::vector<Case> cases{
        {"ch_0_lvl_0", "You escaped!", "Every chest you opened is a star."},
        {"ch_0_lvl_1", "Chapter cleared!", "Next leads down into a new chapter."},
        {"ch_1_lvl_0", "You escaped!", "Every chest you opened is a star."},
    };
    Root().gameData.levelData = LevelsInformation::Read(TwoChapters(), "two chapters");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        StartLevel(c.won);
        Open(Popups::GameWon);
        Vog::Gui::GuiElement* popup = Gui().GetPopup("GameWon");
        EXPECT_EQ(popup->GetElemByName<Vog::Gui::TextApplier>("Title")->Text(), c.title);
        // rfind with position 0 looks at the very start of the text only: it returns 0 when the
        // body begins with the expected words and npos otherwise.
        EXPECT_EQ(popup->GetElemByName<Vog::Gui::TextApplier>("Body")->Text().rfind(c.bodyStart, 0), 0u);
        // Ends the level and closes the popup, so the next case begins with neither.
        Press("VogButton.Leave");
    }
}

TEST_F(PopupsTest, TheWonPopupShowsTheLevelsChestsAndTheStarsCollected) {
    Root().gameData.levelData = LevelsInformation::Read(TwoChapters(), "two chapters");
    StartLevel("ch_1_lvl_0");
    Gameplay().AddStar();
    Open(Popups::GameWon);
    std::string shown;
    for (const StarElement* star : Gui().GetPopup("GameWon")->GetAllElems<StarElement>()) {
        // Writes one letter per star: '-' for a hidden one, 'F' for a filled one and 'S' for one
        // that is shown but not filled. In the hall, with two chests and one AddStar, the first is
        // filled, the second is empty and the remaining three are hidden.
        shown += !star->GetObject().ActiveSelf() ? '-' : star->ShowsFilled() ? 'F' : 'S';
    }
    // Two chests, one opened.
    EXPECT_EQ(shown, "FS---");
}

TEST_F(PopupsTest, LeavingRecordsTheResultGoesToTheMainMenuAndClosesThePopup) {
    // The won popup's Leave also keeps the best score of the gameplay screen under its old key.
    struct Case {
        Popups popup;
        std::string button;
        bool finished;
        // One star is added in each case, so the won popup must store 1, while the other two must
        // leave the 0 written before the level started.
        int scoreKept;
    };
    const std::vector<Case> cases{
        {Popups::GameWon, "VogButton.Leave", true, 1},
        {Popups::GameLost, "VogButton.Leave", false, 0},
        {Popups::Pause, "VogButton.Leave", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Platform::EnumNames<Popups>::ToString(c.popup));
        // The cases share one save. Without clearing it and the score, the completed result and
        // the score of 1 from the GameWon row would still be there when the lost and paused rows
        // are checked.
        Levels().Saves().levelSaves.clear();
        Platform::Preferences::SetInt("Score_Level0", 0);
        StartLevel(TUTORIAL);
        Gameplay().AddStar();
        Open(c.popup);
        Press(c.button);
        // The default of -1 differs from both expected scores, so a missing key fails the test
        // instead of passing for 0.
        EXPECT_EQ(Platform::Preferences::GetInt("Score_Level0", -1), c.scoreKept);
        EXPECT_FALSE(Gameplay().CurrentLevel);
        EXPECT_EQ(Root().CurrentGameState(), GameStates::MainMenu);
        EXPECT_EQ(Screens().back(), "MainMenu");
        EXPECT_EQ(CurrentPopup(), "");
        // A record must exist in all three rows, even after a loss or when leaving from the pause;
        // only the completed mark tells them apart.
        ASSERT_TRUE(Result(TUTORIAL));
        EXPECT_EQ(Result(TUTORIAL)->isCompletedOnce, c.finished);
    }
}

TEST_F(PopupsTest, RestartPlaysTheLevelAgainFromItsStartAndClosesThePopup) {
    for (const Popups popup : {Popups::GameLost, Popups::Pause}) {
        SCOPED_TRACE(Platform::EnumNames<Popups>::ToString(popup));
        StartLevel(TUTORIAL);
        // Kept for its address alone and not dereferenced later, because the restart replaces the
        // object it points to.
        const Platform::Object* before = Gameplay().currentSpawnedLevel.Get();
        // Something for the restart to take away: without this key the empty stack checked below
        // would prove nothing.
        Gameplay().player->Inventory()->AddItem("Item.Key", 1);
        Open(popup);
        Press("VogButton.Restart");
        ASSERT_TRUE(Gameplay().CurrentLevel);
        EXPECT_NE(Gameplay().currentSpawnedLevel.Get(), before);
        EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, TUTORIAL);
        EXPECT_EQ(Gameplay().CurrentRoom.Get(), Gameplay().CurrentLevel->StartingRoom());
        EXPECT_EQ(Gameplay().player->Inventory()->GetStackOfItem(ItemIds::KEY), 0);
        EXPECT_EQ(CurrentPopup(), "");
    }
}

// The same Back button has two outcomes. Settings opened from Pause lead back to Pause; opened at
// the main menu, with no popup beneath, they just close.
TEST_F(PopupsTest, PauseResumesAndItsSettingsReturnToItWhileTheMenuOnesSimplyClose) {
    StartLevel(TUTORIAL);
    Open(Popups::Pause);
    Press("VogButton.Resume");
    EXPECT_EQ(CurrentPopup(), "");

    Open(Popups::Pause);
    Press("VogButton.Settings");
    EXPECT_EQ(CurrentPopup(), "Settings");
    Press("VogButton.Back");
    EXPECT_EQ(CurrentPopup(), "Pause");

    Press("VogButton.Leave");
    ASSERT_EQ(Root().CurrentGameState(), GameStates::MainMenu);
    Open(Popups::Settings);
    Press("VogButton.Back");
    EXPECT_EQ(CurrentPopup(), "");
}

TEST_F(PopupsTest, SettingsShowTheStoredVolumesWithoutChangingThem) {
    SettingsManager& settings = *SettingsManager::Instance();
    settings.SetSettingsMusicVolume(0.4f);
    settings.SetSettingsSoundsVolume(0.7f);
    // The counters are attached after the two setters, so they see only the changes that the popup
    // itself causes.
    int changes = 0;
    settings.OnMusicVolumeChanged.Add([&changes] { ++changes; });
    settings.OnSoundsVolumeChanged.Add([&changes] { ++changes; });

    Open(Popups::Settings);
    // A cast to a reference throws when the popup is of another type, so the test fails here and
    // not on a null pointer further down.
    auto& popup = dynamic_cast<PopupSettings&>(*Gui().GetPopup("Settings"));
    ASSERT_NE(popup.MusicSlider(), nullptr);
    ASSERT_NE(popup.SfxSlider(), nullptr);
    EXPECT_FLOAT_EQ(popup.MusicSlider()->Value(), 0.4f);
    EXPECT_FLOAT_EQ(popup.SfxSlider()->Value(), 0.7f);
    // Filling the sliders from the settings must not send the values back as if the player had
    // moved them.
    EXPECT_EQ(changes, 0);

    // A finger on the slider stores what it chose.
    popup.MusicSlider()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(settings.SettingsMusicVolume(), 0.25f);
    EXPECT_EQ(changes, 1);
    const std::string version = popup.GetElemByName<Vog::Gui::TextApplier>("Version")->Text();
    // Checks the prefix and, in the next line, that something follows it. The version itself is
    // left open, so a new release does not break the test.
    EXPECT_EQ(version.rfind("Ver. ", 0), 0u);
    EXPECT_GT(version.size(), std::string("Ver. ").size());
}

TEST_F(PopupsTest, SwitchingASoundOffGreysItsSliderAndSwitchingItOnRestoresIt) {
    struct Case {
        std::string button;
        std::string row;
        // A pointer to the getter lets one loop body serve both the music and the sounds row.
        Platform::Slider* (PopupSettings::*slider)() const;
    };
    const std::vector<Case> cases{{"VogButton.Music", "Music", &PopupSettings::MusicSlider},
                                  {"VogButton.Sounds", "Sounds", &PopupSettings::SfxSlider}};
    Open(Popups::Settings);
    auto& popup = dynamic_cast<PopupSettings&>(*Gui().GetPopup("Settings"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Collects everything the switch changes into one tuple: the fill's sprite, whether the
        // slider can be moved, and which of the On and Off pictures is active. Node names are
        // built from the row, so "Music" gives "Image.MusicFill", "MusicOn" and "MusicOff".
        const auto look = [&] {
            const auto* fill = popup.GetNode("Image." + c.row + "Fill")->GetComponent<Platform::Image>();
            return std::make_tuple(fill->sprite, (popup.*c.slider)()->interactable,
                                   popup.GetNode(c.row + "On")->ActiveSelf(),
                                   popup.GetNode(c.row + "Off")->ActiveSelf());
        };
        // Both sounds have to be on when the popup opens, as the first press is expected to switch
        // them off.
        EXPECT_EQ(look(), std::make_tuple(std::string("popup_slider_fill"), true, true, false));
        Press(c.button);
        EXPECT_EQ(look(), std::make_tuple(std::string("popup_slider_fill_off"), false, false, true));
        Press(c.button);
        EXPECT_EQ(look(), std::make_tuple(std::string("popup_slider_fill"), true, true, false));
    }
}

TEST_F(PopupsTest, TheTutorialPagesLeadToEachOtherAndTheLastOneCloses) {
    struct Case {
        Popups page;
        std::string button;
        std::string after;
    };
    const std::vector<Case> cases{
        {Popups::Tutorial_One, "VogButton.Next", "Tutorial_Two"},
        {Popups::Tutorial_Two, "VogButton.Next", "Tutorial_Three"},
        {Popups::Tutorial_Two, "VogButton.Back", "Tutorial_One"},
        {Popups::Tutorial_Three, "VogButton.Back", "Tutorial_Two"},
        {Popups::Tutorial_Three, "VogButton.Finish", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Platform::EnumNames<Popups>::ToString(c.page)) + " " + c.button);
        Open(c.page);
        Press(c.button);
        EXPECT_EQ(CurrentPopup(), c.after);
        // Clears away the page the button led to, since each case opens its own page afresh.
        Gui().ClosePopup();
        Frames(SETTLE);
    }
}

TEST_F(PopupsTest, DiscardingTheSavedLevelAtTheMenuWritesTheEmptySnapshotAway) {
    StartLevel(TUTORIAL);
    // Makes sure that starting a level fills the snapshot; otherwise finding it empty at the end
    // would show nothing.
    ASSERT_FALSE(MainSave::Current()->continueSave.LevelID().empty());
    // The level stays in the snapshot as a quit in the middle of it leaves it.
    const Json saved = MainSave::Current()->continueSave.ToJson();
    Gameplay().UnloadCurrentLevel(false);
    Frames(2);
    MainSave::Current()->continueSave.FromJson(saved);
    // Counted after the level was unloaded and the snapshot put back, so an increase can only come
    // from what follows.
    const int requests = SaveRequests();

    Open(Popups::ResumeGame);
    Press("VogButton.Leave");
    EXPECT_EQ(CurrentPopup(), "");
    EXPECT_TRUE(MainSave::Current()->continueSave.LevelID().empty());
    EXPECT_GT(SaveRequests(), requests);
}

// Rebuilds what a player finds after quitting in the middle of a level: no level loaded, but its
// snapshot in the save. Resume has to bring back that level and enter the Game state without
// leaving the popup open.
TEST_F(PopupsTest, ResumingFromTheMenuPlaysTheSavedLevelOn) {
    StartLevel(TUTORIAL);
    const Json saved = MainSave::Current()->continueSave.ToJson();
    Gameplay().UnloadCurrentLevel(false);
    Frames(2);
    MainSave::Current()->continueSave.FromJson(saved);
    Open(Popups::ResumeGame);
    Press("VogButton.Resume");
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, TUTORIAL);
    EXPECT_EQ(Root().CurrentGameState(), GameStates::Game);
    EXPECT_EQ(CurrentPopup(), "");
}

// What a button's tap does once its popup has opened, and what the same tap does while it is opening.
struct Outcome {
    std::string popup;
    // Whether the spawned level is still the same object as before the tap; a restart or an unload
    // makes this false.
    bool sameLevel = false;
    // A total over the whole log, so it means something only beside a count taken earlier.
    long levelEndsReported = 0;
    // Comparing the three fields at once lets a single EXPECT_EQ show the complete outcome,
    // printed by the operator below.
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "popup " << outcome.popup << (outcome.sameLevel ? ", the same level" : ", another level")
               << ", " << outcome.levelEndsReported << " level ends reported";
}

long LevelEndsReported() {
    const auto& events = AnalyticsManager::Instance()->LoggedEvents();
    return std::count_if(events.begin(), events.end(), [](const AnalyticsManager::LoggedEvent& event) {
        return event.name == "ev_level_gameOver";
    });
}

TEST_F(PopupsTest, ATapWhileAPopupIsStillOpeningChangesNothing) {
    struct Case {
        Popups popup;
        std::string button;
    };
    // Each of these buttons does something that one of the three fields would reveal: leaving at
    // the exit reports the level's end, leaving a lost level unloads it, and restarting replaces
    // it.
    const std::vector<Case> cases{{Popups::FinishLevel, "VogButton.Leave"},
                                  {Popups::GameLost, "VogButton.Leave"},
                                  {Popups::Pause, "VogButton.Restart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string name(Platform::EnumNames<Popups>::ToString(c.popup));
        StartLevel(TUTORIAL);
        const Platform::Object* level = Gameplay().currentSpawnedLevel.Get();
        const long reported = LevelEndsReported();
        Root().OpenPopup(c.popup);
        // One frame is too short for the popup to finish opening, so the tap below lands in the
        // middle of it.
        Frames(1);
        Tap(c.button);
        // Gives a wrongly accepted tap time to show its effect, and lets the popup finish opening
        // for the second tap.
        Frames(SETTLE);
        EXPECT_EQ(
            (Outcome{CurrentPopup(), Gameplay().currentSpawnedLevel.Get() == level, LevelEndsReported()}),
            (Outcome{name, true, reported}));
        // The same tap once it stands does its work.
        Press(c.button);
        // The buttons lead to different places, GameWon or no popup at all, so it is enough that
        // the original popup has gone.
        EXPECT_NE(CurrentPopup(), name);
        Gui().ClosePopup();
        // The first row ends with the won popup open and its level still loaded, so both are
        // cleared here for the next case.
        Gameplay().UnloadCurrentLevel(false);
        Frames(SETTLE);
    }
}

} // namespace
} // namespace PopupsTest
