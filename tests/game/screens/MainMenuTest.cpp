// The main menu as the booted game shows it: the level list built from the saves each time the menu
// opens, its stars, marks and locks, the resume offer, the up-panel and the level buttons' presses.

#include "../turn/BootedGame.h"

#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/LocalizationManager.h"
#include "game/saves/MainSave.h"
#include "game/screens/LevelSelectionButton.h"
#include "game/screens/SingleScreenMainMenu.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Vog::Managers::GuiManager;

// Boots the game and waits in the constructor until the menu is at rest, so a test body can press
// buttons and read the list from its first line.
class MainMenuTest : public BootedGameTest::BootedGame {
protected:
    MainMenuTest() { WaitForTheMenu(); }
    MainMenuTest(Platform::Vector2 screenSize, Platform::Backend::Insets safeArea)
        : BootedGame(true, screenSize, safeArea) {
        WaitForTheMenu();
    }

    // Dereferences the cast directly, so it is meant for use once the wait has succeeded. MenuIdle
    // repeats the cast with a null check because it is polled before that.
    static SingleScreenMainMenu& Menu() {
        return *dynamic_cast<SingleScreenMainMenu*>(GuiManager::Instance()->GetMainMenuScreen());
    }

    void WaitForTheMenu() {
        for (int frame = 0; frame < 300 && !MenuIdle(); ++frame) {
            Frames(1);
        }
        // This ASSERT leaves only this function. When the constructor made the call, googletest
        // skips the test body after the failure; when a test body made it, the test continues.
        ASSERT_TRUE(MenuIdle()) << "the menu never came up";
    }

    static bool MenuIdle() {
        auto* gui = GuiManager::Instance();
        auto* menu = dynamic_cast<SingleScreenMainMenu*>(gui->GetMainMenuScreen());
        // Being the current screen is not enough: a queued element, a slide still under way or an
        // unfinished list would each make a press or a reading unreliable.
        return menu && gui->GetCurrent() == menu && !gui->ElemToOpen && menu->IsInteractable() && menu->ListReady();
    }

    // Away to the gameplay screen and back, as the popups bring the player back.
    void ReopenMenu() {
        // The sixty frames give the move to gameplay time to finish before the menu is asked for.
        // Tests that write saves call this afterwards, because the list takes them in when the
        // menu opens.
        Root().OpenScreen(Screens::Gameplay);
        Frames(60);
        Root().OpenScreen(Screens::MainMenu);
        WaitForTheMenu();
    }

    // The id must be one of the listed levels. Tests look the button up again after the menu has
    // reopened and do not keep a reference from before.
    static LevelSelectionButton& Button(const std::string& levelId) {
        const auto buttons = Menu().LevelButtons();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [&levelId](const LevelSelectionButton* b) {
            return b->levelToOpen.levelID == levelId;
        });
        EXPECT_NE(found, buttons.end()) << levelId;
        return **found;
    }

    // Skips inactive children and keeps the child order, so a comparison checks both which levels
    // stand in the column and their sequence.
    static Names ColumnNames(const Platform::Ref<Platform::Object>& column) {
        Names names;
        for (std::size_t i = 0; i < column->ChildCount(); ++i) {
            if (column->Child(i).ActiveSelf()) {
                names.push_back(column->Child(i).Name());
            }
        }
        return names;
    }

    // Gives one flag per object in list order, so comparing with an expected list also checks how
    // many objects there are.
    static std::vector<bool> Shown(const std::vector<Platform::Ref<Platform::Object>>& objects) {
        std::vector<bool> shown;
        for (const auto& object : objects) {
            shown.push_back(object->ActiveSelf());
        }
        return shown;
    }

    // Reads the offset from the slot's anchor, not a screen position, so the result does not
    // depend on where the button stands in the list.
    static std::vector<float> SlotHeights(const LevelSelectionButton& button) {
        std::vector<float> heights;
        for (const auto& slot : button.starsSlots) {
            heights.push_back(Platform::RectTransform::Of(*slot).anchoredPosition.y);
        }
        return heights;
    }

    // Counts over a running record of popup requests, not the popup now open. The total never
    // falls when an offer goes away, so tests compare it with the number of openings so far.
    static long ResumeOffers() {
        const auto& popups = GuiManager::Instance()->OpenedPopups();
        return std::count(popups.begin(), popups.end(), "ResumeGame");
    }

    // A running total as well: a test that has already visited gameplay must compare against a
    // count taken beforehand.
    static long GameplayRequests() { return std::count(Screens().begin(), Screens().end(), "Gameplay"); }
};

TEST_F(MainMenuTest, AFirstRunListsTheFirstChapterOddLevelsLeftEvenRightWithoutStarsMarksOrResumeOffer) {
    EXPECT_EQ(ColumnNames(Menu().leftColumn),
              (Names{"LevelSelectionButton.ch_0_lvl_0", "LevelSelectionButton.ch_0_lvl_2",
                     "LevelSelectionButton.ch_0_lvl_4", "LevelSelectionButton.ch_0_lvl_6"}));
    EXPECT_EQ(ColumnNames(Menu().rightColumn),
              (Names{"LevelSelectionButton.ch_0_lvl_1", "LevelSelectionButton.ch_0_lvl_3",
                     "LevelSelectionButton.ch_0_lvl_5", "LevelSelectionButton.ch_0_lvl_7"}));
    const auto buttons = Menu().LevelButtons();
    ASSERT_EQ(buttons.size(), 8u) << "the first chapter only";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Ids count from 0 and the shown names from 1, so ch_0_lvl_2 reads "Level 3" and stands on
        // the left with the odd numbers.
        EXPECT_EQ(buttons[i]->levelName->Text(), "Level " + std::to_string(i + 1));
        EXPECT_EQ(buttons[i]->ShownStars(), 0) << buttons[i]->GetObject().Name();
        EXPECT_FALSE(buttons[i]->completedLevelIcon->ActiveSelf()) << buttons[i]->GetObject().Name();
    }
    EXPECT_EQ(ResumeOffers(), 0);
}

TEST_F(MainMenuTest, LevelNamesFollowALanguageChosenWhileTheMenuShows) {
    // The menu is not reopened here, so the labels already on screen must change by themselves.
    // The id ch_0_lvl_3 is the fourth level, hence "Stufe 4".
    Vog::Managers::LocalizationManager::Instance()->SetCurrentLocale("de-DE", true, false, true);
    EXPECT_EQ(Button("ch_0_lvl_3").levelName->Text(), "Stufe 4");
}

TEST_F(MainMenuTest, StarsFramesAndTheirArcFollowTheLevelsTreasuresAndTheBestResult) {
    // Frames follow the treasures a level holds, stars the saved result, and the mark the
    // completed flag. For ch_0_lvl_2, two treasures and a result of 1 give two frames, one star
    // and no mark. A single frame raises the first slot by 25, three raise the middle one, and two
    // leave all slots level.
    struct Case {
        const char* levelId;
        LevelSaveData record;
        std::vector<bool> frames;
        std::vector<bool> stars;
        std::vector<float> slotHeights;
        bool completed;
    };
    // In the catalogue the first level holds 1 treasure, the third 2 and the seventh 3; slot heights
    // not on the arc stay where the layout put them (0).
    const std::vector<Case> cases{
        {"ch_0_lvl_0", {"ch_0_lvl_0", 1, true}, {true, false, false}, {true, false, false}, {25, 0, 0}, true},
        {"ch_0_lvl_2", {"ch_0_lvl_2", 1, false}, {true, true, false}, {true, false, false}, {0, 0, 0}, false},
        {"ch_0_lvl_6", {"ch_0_lvl_6", 3, true}, {true, true, true}, {true, true, true}, {0, 25, 0}, true},
        {"ch_0_lvl_7", {"ch_0_lvl_7", 0, false}, {true, true, true}, {false, false, false}, {0, 25, 0}, false},
    };
    // All records are written before the one reopening, so a single rebuilt list serves every
    // case.
    for (const Case& c : cases) {
        Levels().Saves().SaveLevel(c.record);
    }
    ReopenMenu();
    for (const Case& c : cases) {
        const LevelSelectionButton& button = Button(c.levelId);
        EXPECT_EQ(Shown(button.starsObj), c.frames) << c.levelId;
        EXPECT_EQ(Shown(button.stars), c.stars) << c.levelId;
        EXPECT_EQ(SlotHeights(button), c.slotHeights) << c.levelId;
        EXPECT_EQ(button.completedLevelIcon->ActiveSelf(), c.completed) << c.levelId;
    }
}

TEST_F(MainMenuTest, StarsOfAButtonWithFewerFramesAndSlotsThanStarsStayWithinEachList) {
    // Built by hand, because the three lists need different lengths: three stars, one frame and
    // two slots.
    Platform::Object& root = Platform::CreateObject("LevelSelectionButton.Short");
    auto& button = root.AddComponent<LevelSelectionButton>();
    const auto piece = [&root](const std::string& name) {
        Platform::Object& object = Platform::CreateObject(name, &root);
        Platform::RectTransform::Of(object);
        return Platform::Ref<Platform::Object>(&object);
    };
    button.stars = {piece("Star.0"), piece("Star.1"), piece("Star.2")};
    button.starsObj = {piece("StarFrame.0")};
    button.starsSlots = {piece("StarSlot.0"), piece("StarSlot.1")};
    // Three treasures ask for three frames and a raised middle slot. Only one frame exists to be
    // shown, while the middle slot, index 1, is still within the two slots and rises to 25.
    button.levelToOpen.treasuresCount = 3;

    button.SetStars(2);

    EXPECT_EQ(Shown(button.starsObj), std::vector<bool>{true});
    EXPECT_EQ(Shown(button.stars), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(SlotHeights(button), (std::vector<float>{0, 25}));
}

TEST_F(MainMenuTest, ALevelIsShownLockedUntilTheOneBeforeIsWonYetEveryButtonOpensItsLevel) {
    // A level shows its lock when it has no saved result of its own and the level before it is not
    // won.
    struct Case {
        const char* levelId;
        bool locked;
    };
    // The first level may be played first; the second follows a won first level; the third follows
    // a second level left unwon; the fifth has its own result; the sixth follows a level never played.
    Levels().Saves().SaveLevel({"ch_0_lvl_0", 1, true});
    Levels().Saves().SaveLevel({"ch_0_lvl_1", 0, false});
    Levels().Saves().SaveLevel({"ch_0_lvl_4", 1, false});
    ReopenMenu();
    // ch_0_lvl_4 is open through its own record although ch_0_lvl_3 was never played. ch_0_lvl_5
    // stays locked because ch_0_lvl_4 is saved but not won, and ch_0_lvl_6 because ch_0_lvl_5 has
    // no record.
    for (const Case& c : std::vector<Case>{{"ch_0_lvl_0", false},
                                           {"ch_0_lvl_1", false},
                                           {"ch_0_lvl_2", true},
                                           {"ch_0_lvl_4", false},
                                           {"ch_0_lvl_5", true},
                                           {"ch_0_lvl_6", true}}) {
        EXPECT_EQ(Button(c.levelId).lockIcon->ActiveSelf(), c.locked) << c.levelId;
    }

    // The lock is only a picture and does not block the press. The frames after it let the menu
    // hand over before the current level is read.
    Button("ch_0_lvl_6").button->InvokeOnClick();
    Frames(120);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_6") << "a locked level still opens";
}

// The list holds only the first chapter: once its last level is won, the subtitle says where the
// next chapter begins.
TEST_F(MainMenuTest, TheSubtitlePointsDeeperOnceTheFirstChaptersLastLevelIsWon) {
    struct Case {
        LevelSaveData record;
        std::string subtitle;
    };
    // The cases share one game and their saves add up, so the order matters: first the last level
    // has no record, then one that is not won, and finally a won one.
    const std::vector<Case> cases{
        {{"ch_0_lvl_6", 3, true}, "Choose your descent"},
        {{"ch_0_lvl_7", 0, false}, "Choose your descent"},
        {{"ch_0_lvl_7", 1, true}, "The last level leads deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.levelID);
        Levels().Saves().SaveLevel(c.record);
        ReopenMenu();
        const Platform::Object* subtitle = Menu().GetNode("TextApplier.Subtitle");
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->GetComponent<Vog::Gui::TextApplier>()->Text(), c.subtitle);
    }
}

TEST_F(MainMenuTest, TheResumeOfferIsRequestedOnEveryOpeningWhileALevelInProgressIsSaved) {
    // Setting the level id alone is enough for the menu to treat the save as a level in progress.
    MainSave::Current()->continueSave.levelId = "ch_0_lvl_1";
    ReopenMenu();
    EXPECT_EQ(ResumeOffers(), 1);
    ReopenMenu();
    EXPECT_EQ(ResumeOffers(), 2);

    MainSave::Current()->continueSave.ClearSave();
    ReopenMenu();
    EXPECT_EQ(ResumeOffers(), 2) << "nothing left to resume";
}

TEST_F(MainMenuTest, TheUpPanelShowsOnceTheListIsScrolledBelowNinetyFivePercentAndReturnsItToTheTop) {
    Platform::ScrollRect& scroll = *Menu().scrollRect;
    struct Case {
        float position;
        bool upPanel;
    };
    // Position 1 is the top of the list and 0 the bottom. The values 0.96 and 0.94 stand on either
    // side of the 0.95 limit.
    for (const Case& c : std::vector<Case>{{1.0f, false}, {0.96f, false}, {0.94f, true}, {0.3f, true}, {0.0f, true}}) {
        scroll.SetNormalizedPosition({0, c.position});
        Frames(1);
        EXPECT_EQ(Menu().upPanel->ActiveSelf(), c.upPanel) << c.position;
    }

    // The last case left the list at the very bottom, so the button has the whole way to scroll.
    // Reaching the top must also hide the panel again.
    Menu().GetElemByName<Vog::Gui::VogButton>("Up")->InvokeOnClick();
    Frames(30);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
    EXPECT_FALSE(Menu().upPanel->ActiveSelf());
}

TEST_F(MainMenuTest, TheUpPanelNoLongerFollowsTheScrollViewOnceTheMenuIsLeft) {
    Platform::ScrollRect& scroll = *Menu().scrollRect;
    Root().OpenScreen(Screens::Gameplay);
    Frames(60);
    // The event is raised by hand with 0.2, well below the limit, so a listener still attached
    // would show the panel.
    scroll.onValueChanged.Raise({0, 0.2f});
    EXPECT_FALSE(Menu().upPanel->ActiveSelf());
}

TEST_F(MainMenuTest, TheSettingsButtonAsksForTheSettingsPopup) {
    Menu().GetElemByName<Vog::Gui::VogButton>("Settings")->InvokeOnClick();
    // No frame runs between the press and this check, so the request has to be recorded by the
    // press itself.
    const auto& popups = GuiManager::Instance()->OpenedPopups();
    EXPECT_NE(std::find(popups.begin(), popups.end(), "Settings"), popups.end());
}

TEST_F(MainMenuTest, PressesAfterTheFirstLevelButtonChangeNothing) {
    // The three presses arrive without a frame between them: the second repeats the same button
    // and the third names another level. Only the first may count, so there is one request and the
    // level is ch_0_lvl_2.
    Button("ch_0_lvl_2").button->InvokeOnClick();
    Button("ch_0_lvl_2").button->InvokeOnClick();
    Button("ch_0_lvl_5").button->InvokeOnClick();
    Frames(120);
    EXPECT_EQ(GameplayRequests(), 1);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_2");
    EXPECT_EQ(Root().CurrentGameState(), GameStates::Game);

    // Back in the menu its buttons work again.
    Root().OpenScreen(Screens::MainMenu);
    // The wait is needed before the next press, because a level button ignores clicks while the
    // menu is sliding in.
    WaitForTheMenu();
    Button("ch_0_lvl_3").button->InvokeOnClick();
    Frames(120);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_3");
}

TEST_F(MainMenuTest, AClickReachingALevelButtonWhileTheMenuSlidesInIsDroppedAndTheNextOneOpensTheLevel) {
    Root().OpenScreen(Screens::Gameplay);
    Frames(60);
    Root().OpenScreen(Screens::MainMenu);
    Frames(1);
    // Guards the premise: if the slide were already over after one frame, the press below would be
    // an ordinary one and the test would prove nothing.
    ASSERT_FALSE(Menu().IsInteractable()) << "still sliding in";
    // The test has itself gone through gameplay, so the later checks compare with this count and
    // not with zero.
    const long requestsBefore = GameplayRequests();
    const GameStates stateBefore = Root().CurrentGameState();

    // The GUI would drop a screen asked for now, so the press must not half-start a level.
    Button("ch_0_lvl_1").button->InvokeOnClick();
    WaitForTheMenu();
    // Checked only after the menu has come to rest, so a press that was merely postponed would
    // show up here as well.
    EXPECT_EQ(GameplayRequests(), requestsBefore);
    EXPECT_EQ(Root().CurrentGameState(), stateBefore);
    EXPECT_EQ(GuiManager::Instance()->GetCurrent(), &Menu());

    Button("ch_0_lvl_1").button->InvokeOnClick();
    Frames(120);
    EXPECT_EQ(GameplayRequests(), requestsBefore + 1);
    EXPECT_EQ(Gameplay().CurrentLevelInfo().levelID, "ch_0_lvl_1");
    EXPECT_EQ(GuiManager::Instance()->GetCurrent()->GetObject().Name(), "SingleScreen.Gameplay");
}

struct MenuScreen {
    const char* name;
    Platform::Vector2 size;
    Platform::Backend::Insets safeArea;
};

class MenuListClip : public MainMenuTest, public ::testing::WithParamInterface<MenuScreen> {
protected:
    // GetParam can be used here because googletest sets the parameter before it constructs the
    // fixture. The game therefore boots at the right screen size from the start.
    MenuListClip() : MainMenuTest(GetParam().size, GetParam().safeArea) {}

    // A missing object is reported and yields an empty rectangle, so the test goes on without
    // dereferencing null.
    static Platform::ScreenRect RectOf(const char* name) {
        Platform::Object* object = Platform::Engine::Current().FindObject(name, false);
        EXPECT_NE(object, nullptr) << name;
        return object ? Platform::RectTransform::Of(*object).GetScreenRect() : Platform::ScreenRect{};
    }

    // Quads keep their top in the rectangle and texts in their position. A command of any other
    // kind would make std::get throw, so a new shape needs its own branch here.
    static float Top(const Platform::DrawCommand& command) {
        if (const auto* quad = std::get_if<Platform::QuadCommand>(&command.shape)) {
            return quad->rect.y;
        }
        return std::get<Platform::TextCommand>(command.shape).position.y;
    }
};

// Scrolled part-way, the buttons pass under the list's top edge: what the renderer draws of them is
// cut there, and that edge lies below the title and the subtitle.
TEST_P(MenuListClip, TheScrolledListIsCutBelowTheSubtitle) {
    // Both positions are away from the top, since at 1.0 no button would have moved up under the
    // edge.
    for (const float position : {0.9f, 0.5f}) {
        SCOPED_TRACE(position);
        Menu().scrollRect->SetNormalizedPosition({0, position});
        Frames(2);
        const Platform::DrawList frame = Platform::Renderer::Build(engine, backend.Fonts());
        // Screen y grows downwards, so the highest edge is the smallest y. Starting from the
        // screen height lets the first clip replace it. If nothing is clipped, the value stays
        // there and passes the first check, but the count of cut commands stays 0 and fails the
        // second.
        float highestCut = GetParam().size.y;
        int cutAtTheTop = 0;
        for (const Platform::DrawCommand& command : frame.commands) {
            if (command.clip) {
                highestCut = std::min(highestCut, command.clip->y);
                // Counts a command that begins above its own clip: one starting at 180 under a
                // clip at 200 counts, one starting at 200 does not.
                cutAtTheTop += Top(command) < command.clip->y ? 1 : 0;
            }
        }
        EXPECT_GE(highestCut, RectOf("TextApplier.Subtitle").max.y) << "the list shows up into the subtitle";
        EXPECT_GT(cutAtTheTop, 0) << "no button passes under the list's top edge";
    }
}

// The generator puts the screen's name into the test name, so each name must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, MenuListClip,
                         ::testing::Values(MenuScreen{"Phone", {540, 960}, {}},
                                           MenuScreen{"TallPhoneWithNotch", {1080, 2340}, {0, 90, 0, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
