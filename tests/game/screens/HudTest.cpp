// The gameplay screen as the player sees it while the tutorial level is played: what each game-wide
// event redraws, what its buttons ask for, and the wait before the lost popup.

#include "framework/gui/TextApplier.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemsFixture.h"
#include "game/screens/HudPieces.h"
#include "game/screens/SingleScreenGameplay.h"
#include "platform/services/Preferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

using Looks = std::vector<std::string>;
using Eye = SingleScreenGameplay::EyeState;

// Plays the tutorial level and reads the gameplay screen back through small helpers: which nodes
// are active, what text is typed, which popups were opened. Tests change the game through its
// managers, raise an event or press a button by its action name, then compare what the screen
// shows. Text appears letter by letter, so TypeOut must run before Typed is compared with a whole
// sentence. Seconds turns time into frames for the checks that depend on a delay.
class HudTest : public ItemsTest::ItemsFixture {
protected:
    // Lets the screen settle after the fixture's start, so that Hud can find it.
    HudTest() { Frames(30); }

    static SingleScreenGameplay& Hud() {
        auto* screen = Platform::FindObjectOfType<SingleScreenGameplay>();
        EXPECT_NE(screen, nullptr) << "the gameplay screen is not shown";
        return *screen;
    }
    static GameEventsManager& Events() { return *GameEventsManager::Instance(); }
    static const std::vector<std::string>& Popups() { return Vog::Managers::GuiManager::Instance()->OpenedPopups(); }
    // Searches the popups opened so far, so it stays true once a popup has been asked for.
    static bool Asked(std::string_view popup) {
        return std::find(Popups().begin(), Popups().end(), popup) != Popups().end();
    }
    // A node counts as shown only if its parents are active too; an unknown name fails the test
    // instead of passing as hidden.
    static bool Shows(const char* node) {
        const Platform::Object* object = Hud().GetNode(node);
        EXPECT_NE(object, nullptr) << node;
        return object && object->ActiveInHierarchy();
    }
    static std::string Typed() { return Hud().infoBox->textBox->Text(); }
    static std::string SenseLine() { return Hud().infoBox->thirdEyeBox->Text(); }
    // The text is drawn by several labels, and the colour is read from the one named Text.White,
    // whatever its colour is at the time.
    static Platform::Color SenseColour() {
        for (const auto& label : Hud().infoBox->textBox->Texts()) {
            if (label->GetObject().Name() == "Text.White") {
                return label->color;
            }
        }
        ADD_FAILURE() << "the sense text has no face label";
        return {};
    }
    // Long enough for any flavour text to be typed out.
    void TypeOut() { Frames(400); }
    // A frame lasts 0.02 seconds. Adding a half rounds to the nearest frame: 1.9 seconds is 95
    // frames even if the float division lands just under 95.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // A room of the level with at least `neighbours` neighbours, none of them the start or the end.
    static Room& RoomWithNeighbours(std::size_t neighbours) {
        for (const auto& room : Gameplay().CurrentLevel->rooms) {
            if (Neighbours(*room).size() >= neighbours) {
                return *room;
            }
        }
        ADD_FAILURE() << "no room with " << neighbours << " neighbours";
        return Start();
    }
    // Rooms that already hold a monster are left out, so the result shrinks once PutMonster has
    // been used on a neighbour.
    static std::vector<Room*> Neighbours(const Room& room) {
        std::vector<Room*> found;
        for (const Platform::Vector2 direction : {Platform::Vector2{0, 1}, Platform::Vector2{0, -1}, Platform::Vector2{-1, 0}, Platform::Vector2{1, 0}}) {
            Room* next = Gameplay().CurrentLevel->GetRoomOnPosition(room.roomPosition + direction);
            if (next && !next->IsStartingRoom() && !next->IsEndingRoom() && !next->IsEnemyHere()) {
                found.push_back(next);
            }
        }
        return found;
    }
};

TEST_F(HudTest, HeartsShowTheHealthLeftOutOfThree) {
    struct Row {
        int health;
        Looks hearts;
    };
    for (const Row& row : {Row{3, {"filled", "filled", "filled"}}, Row{2, {"filled", "filled", "stroked"}},
                           Row{1, {"filled", "stroked", "stroked"}}, Row{0, {"stroked", "stroked", "stroked"}}}) {
        Health().SetHealth(row.health);
        EXPECT_EQ(Hud().HeartLooks(), row.hearts) << "health " << row.health << " of 3";
    }
}

TEST_F(HudTest, StarsShowTheLevelsTreasuresAndThoseCollected) {
    Gameplay().currentLevelInfo.treasuresCount = 2;
    // The star is counted before the event is raised, because the screen redraws from the count at
    // that moment.
    Gameplay().AddStar();
    Events().OnTreasureCollected.Raise();
    // Two treasures with one collected give one filled and one stroked slot; the other three of
    // the five stay hidden.
    EXPECT_EQ(Hud().StarLooks(), (Looks{"filled", "stroked", "hidden", "hidden", "hidden"}));
}

TEST_F(HudTest, MoreStarsCollectedThanSlotsFillEverySlotAndNoMore) {
    Gameplay().currentLevelInfo.treasuresCount = 9;
    for (int star = 0; star < 9; ++star) {
        Gameplay().AddStar();
    }
    Events().OnTreasureCollected.Raise();
    // Nine stars meet five slots, so the drawing has to stop at the last slot.
    EXPECT_EQ(Hud().StarLooks(), Looks(5, "filled"));
}

TEST_F(HudTest, TheKeySlotShowsTheCountOnlyAboveOne) {
    const auto key = Definition(ItemIds::KEY);
    Inventory().inventorySize = 3;
    struct Step {
        int change;
        int keysShown;
        bool amountShown;
    };
    // The count runs 1, 2, 1, 0, and the number beside the key shows only at 2.
    for (const Step& step : {Step{1, 1, false}, Step{1, 2, true}, Step{-1, 1, false}, Step{-1, 0, false}}) {
        // RemoveItem takes a positive count, hence the minus sign. The cast to void gives both
        // arms of the conditional the same type.
        step.change > 0 ? void(Inventory().AddItem(key, step.change)) : Inventory().RemoveItem(*key, -step.change);
        EXPECT_EQ(Hud().KeysShown(), step.keysShown) << "after " << step.change;
        EXPECT_EQ(Shows("TextApplier.KeyAmount"), step.amountShown) << "after " << step.change;
    }
}

TEST_F(HudTest, ToolSlotShowsTheToolItsInfoAndPressingItUsesIt) {
    struct Row {
        const char* tool;
        Platform::Event<> GameEventsManager::*event;
    };
    // Each row names the event as a pointer to member, so one loop body can listen for whichever
    // event the tool raises.
    for (const Row& row : {Row{"Item.Lantern", &GameEventsManager::OnLanternClicked},
                           Row{"Item.Teleport", &GameEventsManager::OnTeleportClicked}}) {
        Carry({{row.tool, 1}}, 2);
        EXPECT_EQ(Hud().ItemShown(), row.tool);
        EXPECT_TRUE(Shows("VogButton.Info"));
        int heard = 0;
        // The handler refers to the local counter, so it has to be removed before the counter goes
        // out of scope at the end of the pass.
        const auto token = (Events().*row.event).Add([&heard] { ++heard; });
        ASSERT_TRUE(Hud().InvokeAction("OnClickItem"));
        (Events().*row.event).Remove(token);
        EXPECT_EQ(heard, 1) << row.tool;
        Inventory().RemoveItem(*Definition(row.tool), 1);
        EXPECT_EQ(Hud().ItemShown(), "") << row.tool;
        EXPECT_FALSE(Shows("VogButton.Info")) << row.tool;
    }
}

TEST_F(HudTest, PressingTheCrossbowInTheToolSlotSaysHowItIsUsed) {
    Carry({{"Item.Sword", 1}}, 2);
    // The item with the id Item.Sword is the one the player sees as a crossbow.
    ASSERT_EQ(Hud().ItemShown(), "Item.Sword");
    ASSERT_TRUE(Hud().InvokeAction("OnClickItem"));
    EXPECT_TRUE(Shows("ItemDescription"));
    EXPECT_EQ(Hud().description->Text(), "A loaded crossbow: one bolt, one monster, no wound. When a monster finds "
                                          "you, tap the blue crossbow beside it.");
    Hud().InvokeAction("OnClickItem");
    EXPECT_FALSE(Shows("ItemDescription")) << "a second press hides it again";

    // The description is hidden at this point, so the next press would open it again if the screen
    // still remembered the removed item.
    Inventory().RemoveItem(*Definition("Item.Sword"), 1);
    Hud().InvokeAction("OnClickItem");
    EXPECT_FALSE(Shows("ItemDescription")) << "the empty slot still described the spent crossbow";
}

TEST_F(HudTest, SpendingTheLanternTellsWhereItsLightShows) {
    const std::string lit = "Lantern lit: the map now marks the monsters next door.";
    struct Row {
        const char* name;
        bool controlsHeld;
        bool told;
    };
    // The same press is tried with the controls free and with them held; only the free one spends
    // the lantern and changes the text.
    for (const Row& row : {Row{"free to act", false, true}, Row{"during a sequence", true, false}}) {
        Carry({{"Item.Lantern", 1}}, 2);
        Hud().DisplayPlayerInfo();
        TypeOut();
        // Taken after the text has been typed out, so that in the refused case any later
        // difference comes from the press.
        const std::string before = Typed();
        {
            // Controls stay held as long as the share lives, and a default share holds nothing.
            // The inner block releases it right after the press.
            const auto held = row.controlsHeld ? GameplayManager::HoldControls() : GameplayManager::ControlsShare();
            ASSERT_TRUE(Hud().InvokeAction("OnClickItem"));
        }
        TypeOut();
        EXPECT_EQ(Typed(), row.told ? lit : before) << row.name;
        EXPECT_EQ(Hud().ItemShown(), row.told ? "" : "Item.Lantern") << row.name;
        EXPECT_EQ(Hud().Eye(), Eye::Closed) << row.name << ": the room's own eye stays";
        // After the refused press the lantern is still carried; removing it leaves the slot empty
        // for the check after the loop.
        Inventory().RemoveItem(*Definition("Item.Lantern"), 1);
    }

    // The slot is empty now: a press there lights nothing and tells nothing.
    Hud().DisplayPlayerInfo();
    TypeOut();
    const std::string before = Typed();
    Hud().InvokeAction("OnClickItem");
    TypeOut();
    EXPECT_EQ(Typed(), before);
}

TEST_F(HudTest, TheInfoButtonTogglesTheDescriptionAndTheNextTurnHidesIt) {
    Carry({{"Item.Lantern", 1}}, 2);
    Hud().InvokeAction("OnClickInfo");
    EXPECT_TRUE(Shows("ItemDescription"));
    EXPECT_FALSE(Hud().description->Text().empty());
    Hud().InvokeAction("OnClickInfo");
    EXPECT_FALSE(Shows("ItemDescription"));
    Hud().InvokeAction("OnClickInfo");
    // The event is raised by hand, so the screen's reaction is tested without a real monsters'
    // turn.
    Events().OnGameplayStateChanged.Raise(GameplayState::ComputerTurn);
    EXPECT_FALSE(Shows("ItemDescription"));
}

TEST_F(HudTest, AForcedResetRefillsTheSlotsFromTheInventory) {
    Carry({{"Item.Key", 2}, {"Item.Lantern", 1}}, 3);
    // Entering the screen anew clears the slots while the inventory keeps its items, which leaves
    // a difference for the reset to repair.
    Hud().BeforeEnter();
    ASSERT_EQ(Hud().KeysShown(), 0);
    Events().OnForcedGameplayUIReset.Raise();
    EXPECT_EQ(Hud().KeysShown(), 2);
    EXPECT_EQ(Hud().ItemShown(), "Item.Lantern");
}

TEST_F(HudTest, TheEyeAndTheSenseFollowTheRoom) {
    const Platform::Color white{1, 1, 1, 1};
    const Platform::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Room& room = RoomWithNeighbours(2);
    // Set directly instead of walking there, so DisplayPlayerInfo must be called by hand to
    // redraw.
    Gameplay().CurrentRoom = &room;

    Hud().DisplayPlayerInfo();
    TypeOut();
    EXPECT_EQ(Hud().Eye(), Eye::Closed);
    EXPECT_TRUE(Shows("Image.EyeClosed"));
    EXPECT_FALSE(Shows("Image.EyeOpen"));
    EXPECT_FALSE(Hud().jitterScript->IsJittering());
    EXPECT_EQ(SenseLine(), "");
    EXPECT_EQ(SenseColour(), white);
    EXPECT_FALSE(Typed().empty());

    // Fetched once before any monster is placed: Neighbours skips occupied rooms, so a second call
    // would no longer return the first one.
    const auto neighbours = Neighbours(room);
    PutMonster(*neighbours[0]);
    PutMonster(*neighbours[1]);
    Hud().DisplayPlayerInfo();
    TypeOut();
    EXPECT_EQ(Hud().Eye(), Eye::Opened);
    EXPECT_TRUE(Shows("Image.EyeOpen"));
    EXPECT_FALSE(Shows("Image.EyeClosed"));
    EXPECT_TRUE(Hud().jitterScript->IsJittering());
    EXPECT_EQ(SenseLine(), "Something breathes behind 2 doors.");
    EXPECT_EQ(SenseColour(), white);

    // The two monsters next door are still there, so this shows that one in the room itself takes
    // precedence and turns the text yellow.
    PutMonster(room);
    Hud().DisplayPlayerInfo();
    TypeOut();
    EXPECT_EQ(Hud().Eye(), Eye::MonsterOpened);
    EXPECT_TRUE(Shows("Image.EyeMonster"));
    EXPECT_EQ(SenseColour(), yellow);
    // Compared with the text the screen chose, not with a fixed sentence, because a flavour text
    // comes from a list.
    EXPECT_EQ(Typed(), Hud().SenseText());
}

TEST_F(HudTest, TheTutorialsFirstRoomTellsANewcomerToTapADoor) {
    // Nothing is triggered here: the text is the one that starting the level brought up.
    TypeOut();
    EXPECT_EQ(Typed(), "Tap a door to walk on. A shut eye: no monster next door.");
    EXPECT_EQ(Hud().Eye(), Eye::Closed);
}

TEST_F(HudTest, ARoomsHintIsToldInPlaceOfTheFlavourTextBesideTheRoomsOwnEyeAndSenseLine) {
    Room& room = RoomWithNeighbours(2);
    // The hint is a key in braces, and the screen shows the sentence it stands for.
    room.hintKey = "{HintTutorialDanger}";
    // One monster next door is enough to open the eye, which proves that the hint replaces the
    // text and not the eye or the sense line.
    PutMonster(*Neighbours(room)[0]);
    Gameplay().CurrentRoom = &room;
    Hud().DisplayPlayerInfo();
    TypeOut();
    EXPECT_EQ(Typed(), "An open eye: a monster waits next door. Mark it on the map.");
    EXPECT_EQ(Hud().Eye(), Eye::Opened);
    EXPECT_EQ(SenseLine(), "Something breathes behind 1 door.");
    EXPECT_EQ(SenseColour(), (Platform::Color{1, 1, 1, 1}));

    room.hintKey.clear();
    Hud().DisplayPlayerInfo();
    TypeOut();
    EXPECT_NE(Typed(), "An open eye: a monster waits next door. Mark it on the map.") << "a flavour text again";
    EXPECT_FALSE(Typed().empty());
}

TEST_F(HudTest, AnEmptyFlavourListLogsAnErrorAndShowsNoText) {
    // Only the list for rooms without danger is emptied, which is the one this room draws from.
    Data().flavourTextsSafe.clear();
    // The tutorial's start room teaches with a hint of its own; here the flavour list must speak.
    Start().hintKey.clear();
    Hud().DisplayPlayerInfo();
    TypeOut();
    EXPECT_EQ(Hud().SenseText(), "");
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "flavourTextsSafe")) << "no error logged";
}

TEST_F(HudTest, TypingShowsOneWholeLetterAtATimeAndANewTextReplacesItAtOnce) {
    PlayerInfoBox& box = *Hud().infoBox;
    // The ü takes two bytes in UTF-8, so typing byte by byte would show half a letter at some
    // point.
    const std::string first = "Die Tür knarrt über dem Grab.";
    box.SetText(first, false, "");
    std::size_t shownLetters = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        const std::string shown = Typed();
        // Whatever is shown must be a beginning of the full text, never a piece from elsewhere.
        ASSERT_EQ(first.compare(0, shown.size(), shown), 0) << "not a start of the text: " << shown;
        // A continuation byte has the form 10xxxxxx, so masking it with 0xC0 gives 0x80. If the
        // first hidden byte is one, the cut went through a letter: ü is C3 BC, and stopping after
        // C3 leaves BC, which is caught.
        ASSERT_TRUE(shown.size() == first.size() || (static_cast<unsigned char>(first[shown.size()]) & 0xC0) != 0x80)
            << "half a letter shown: " << shown;
        // Equality is allowed because a frame may pass without a new letter.
        EXPECT_GE(Platform::Utf8::Count(shown), shownLetters);
        shownLetters = Platform::Utf8::Count(shown);
    }
    // The first text has to be unfinished here, or the next call would not interrupt anything.
    ASSERT_LT(shownLetters, Platform::Utf8::Count(first)) << "typed too fast to interrupt";

    box.SetText("Run.", true, "");
    EXPECT_EQ(box.TextToShow(), "Run.");
    TypeOut();
    EXPECT_EQ(Typed(), "Run.");
    EXPECT_EQ(SenseColour(), (Platform::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
}

TEST_F(HudTest, HidingTheBoxMidTypingShowsTheWholeText) {
    PlayerInfoBox& box = *Hud().infoBox;
    box.SetText("The dead do not sleep here.", false, "");
    // Three frames are too few for the whole sentence, so hiding the box has to complete it.
    Frames(3);
    box.GetObject().SetActive(false);
    EXPECT_EQ(Typed(), "The dead do not sleep here.");
}

TEST_F(HudTest, TheLostPopupOpensTwoSecondsAfterTheGameIsOverAndUnlocksTheButtons) {
    Gameplay().ChangeState(GameplayState::GameOver);
    // Drops what the change of state itself recorded, so the list below holds only what happens
    // during and after the wait.
    record.clear();
    Seconds(1.9f);
    EXPECT_FALSE(Asked("GameLost"));
    // 1.9 and 0.2 seconds make 105 frames, just past the 100 frames of the two-second wait.
    Seconds(0.2f);
    EXPECT_TRUE(Asked("GameLost"));
    EXPECT_EQ(record, (std::vector<std::string>{"guiUnlockAllButtons"}));
}

TEST_F(HudTest, APressDuringTheWaitBeforeTheLostPopupChangesNothing) {
    Carry({{"Item.Lantern", 1}}, 2);
    Gameplay().ChangeState(GameplayState::GameOver);
    Seconds(1);
    for (const char* press : {"OpenPause", "ToggleMapView", "OnClickItem", "OnClickInfo"}) {
        // True says that the screen has the action and ran it, not that the press had an effect;
        // the checks below show that it had none.
        EXPECT_TRUE(Hud().InvokeAction(press)) << press;
    }
    // Brings the total to 2.1 seconds, so the popup is due despite the presses.
    Seconds(1.1f);
    // Comparing the whole list also rules out a pause popup opened by the first press.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"GameLost"}));
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::GameOver);
    EXPECT_FALSE(Hud().isMapViewOpened);
    EXPECT_FALSE(Shows("ItemDescription"));
    EXPECT_EQ(Inventory().GetStackOfItem("Item.Lantern"), 1);
}

TEST_F(HudTest, TheExitOpensTheFinishPopupOnlyOnASafePlayersTurn) {
    struct Row {
        const char* when;
        bool willDie;
        bool mapOpen;
        bool finishAsked;
    };
    for (const Row& row : {Row{"the player's turn", false, false, true}, Row{"a fatal move", true, false, false},
                           Row{"the map view", false, true, false}}) {
        // The list keeps the popup asked for by the first row, so a later row counts only if the
        // list has grown.
        const std::size_t before = Popups().size();
        Gameplay().playerWillDie = row.willDie;
        if (row.mapOpen) {
            Hud().InvokeAction("ToggleMapView");
        }
        Events().OnEndLevelElementClicked.Raise();
        const bool asked = Popups().size() > before && Popups().back() == "FinishLevel";
        EXPECT_EQ(asked, row.finishAsked) << row.when;
        // Closes the map again, since each row starts from the normal view.
        if (row.mapOpen) {
            Hud().InvokeAction("ToggleMapView");
        }
        Gameplay().playerWillDie = false;
    }
}

TEST_F(HudTest, TheExitsStairsDimUnderAFingerAndComeBack) {
    Room& end = RoomAt({2, 2});
    end.SetVisiting(false);
    const auto* stairs = end.pointRoomLevelEnd->GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(stairs, nullptr);
    Tap(*end.pointRoomLevelEnd);
    // Starts at full brightness and keeps the lowest red value seen. The stairs are white again by
    // the last frame, so only sampling every frame can catch the dimming.
    float darkest = 1;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        darkest = std::min(darkest, stairs->color.r);
    }
    EXPECT_LT(darkest, 0.9f) << "the tap left the stairs as they were";
    EXPECT_EQ(stairs->color, Platform::Color::White());
}

TEST_F(HudTest, TheMapButtonSwapsTheLayoutBothWays) {
    struct Arrangement {
        bool mapView;
        bool senseBox, mapBox, mapFace, doorFace;
        std::string label;
    };
    // The rows are two presses in a row and must stay in this order. The button shows where a
    // press would lead: in the map view it has the door and "Rooms", otherwise the map and "Map".
    for (const Arrangement& want :
         {Arrangement{true, false, true, false, true, "Rooms"}, Arrangement{false, true, false, true, false, "Map"}}) {
        ASSERT_TRUE(Hud().InvokeAction("ToggleMapView"));
        EXPECT_EQ(Gameplay().IsMapViewOpened(), want.mapView);
        EXPECT_EQ(Hud().isMapViewOpened, want.mapView);
        EXPECT_EQ(Shows("SenseBox"), want.senseBox);
        EXPECT_EQ(Shows("MapViewBox"), want.mapBox);
        EXPECT_EQ(Shows("Image.MapFace"), want.mapFace);
        EXPECT_EQ(Shows("Image.DoorFace"), want.doorFace);
        EXPECT_EQ(Hud().GetElemByName<Vog::Gui::TextApplier>("MapLabel")->Text(), want.label);
    }
}

TEST_F(HudTest, ARefusedMapPressLeavesTheLayoutAlone) {
    // As while a monster's attack plays.
    const auto attack = GameplayManager::HoldControls();
    // The share is kept until the test ends, so the controls are held during this press.
    Hud().InvokeAction("ToggleMapView");
    EXPECT_FALSE(Hud().isMapViewOpened);
    EXPECT_TRUE(Shows("SenseBox"));
    EXPECT_TRUE(Shows("Image.MapFace"));
}

TEST_F(HudTest, LeavingAfterTheLevelIsUnloadedKeepsTheHeartsItShowed) {
    Health().SetHealth(2);
    // The level goes first and the screen leaves afterwards, so a redraw on the way out would find
    // no level behind it.
    Gameplay().UnloadCurrentLevel(false);
    Root().OpenScreen(Screens::MainMenu);
    Frames(60);
    ASSERT_EQ(Vog::Managers::GuiManager::Instance()->GetCurrent()->GetGUIElemName(), "MainMenu");
    // The menu is showing now, so the gameplay screen is found only by including inactive objects.
    auto* hud = Platform::FindObjectOfType<SingleScreenGameplay>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->HeartLooks(), (Looks{"filled", "filled", "stroked"}));
}

TEST_F(HudTest, ALevelsNamePopsUpAsItBeginsAndShrinksAwayAgain) {
    struct Row {
        const char* level;
        const char* name;
    };
    // The fixture's own start announced the tutorial; that one shrinks away first.
    Seconds(4);
    ASSERT_EQ(Hud().LevelTitleShown(), "");
    for (const Row& row :
         {Row{"ch_0_lvl_0", "Level 1"}, Row{"ch_0_lvl_1", "Level 2"}, Row{"ch_1_lvl_0", "The Gatehouse"}}) {
        SCOPED_TRACE(row.level);
        LevelsManager::Instance()->OpenLevel(row.level);
        // The screen's hand-over takes its own frames before the level begins.
        for (int frame = 0; frame < 200 && Hud().LevelTitleShown().empty(); ++frame) {
            Frames(1);
        }
        EXPECT_EQ(Hud().LevelTitleShown(), row.name);
        const float early = Hud().levelTitle->fontSize;
        Seconds(1);
        EXPECT_GT(Hud().levelTitle->fontSize, early) << "the name does not grow";
        // With the second above this makes four, enough for the name to grow and shrink away
        // before the next level opens.
        Seconds(3);
        EXPECT_EQ(Hud().LevelTitleShown(), "");
    }
    Gameplay().RestartCurrentLevel();
    Frames(3);
    EXPECT_EQ(Hud().LevelTitleShown(), "The Gatehouse") << "a restart announces the level again";
}

TEST_F(HudTest, TheMonsterCounterShowsTheMonstersLeft) {
    Gameplay().EnemySpawned();
    EXPECT_EQ(Hud().enemiesCounter->Text(), std::to_string(Gameplay().NumberOfEnemies()));
    // Without this, a counter that reads 0 beside a count of 0 would pass.
    EXPECT_NE(Gameplay().NumberOfEnemies(), 0);
}

TEST_F(HudTest, GoingToTheMenuKeepsTheBestScoreOnlyWhenAskedTo) {
    struct Row {
        int stored;
        bool check;
        int kept;
    };
    Gameplay().AddStar();
    Gameplay().AddStar();
    // Two stars were collected. A checked 0 rises to 2, an unchecked 0 stays, and a stored 3 is
    // not lowered to 2.
    for (const Row& row : {Row{0, true, 2}, Row{0, false, 0}, Row{3, true, 3}}) {
        Platform::Preferences::SetInt("Score_Level0", row.stored);
        Hud().ButtonGoToMainMenuClicked(row.check);
        // The default of -1 tells a missing entry apart from a stored 0.
        EXPECT_EQ(Platform::Preferences::GetInt("Score_Level0", -1), row.kept)
            << "stored " << row.stored << (row.check ? ", checked" : ", unchecked");
    }
}

} // namespace
