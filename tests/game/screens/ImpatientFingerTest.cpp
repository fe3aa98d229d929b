// The impatient finger on the interface: while a popup opens or closes, the menu slides in or hands
// over to a level, the lost popup waits its two seconds, the map opens or closes or the player walks, a
// finger taps a button through the real press path once, on the sequence's first frame, its middle one,
// its last one or the frame after it. A tap while the sequence plays leaves the game exactly as the
// finger that waited found it; the tap the frame after does what the same tap does after a long wait.

#include "framework/gui/GuiElement.h"
#include "game/items/BaseItem.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/GridDirection.h"
#include "game/saves/MainSave.h"
#include "game/screens/PopupsFixture.h"
#include "game/turn/PressMoments.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace PopupsTest {
namespace {

using PressMoments::Moment;
using PressMoments::FramesBefore;
using PressMoments::Name;

using Vog::Gui::ElemState;
using Vog::Gui::GuiElement;

// Longer than any transition, a button's bounce and the two seconds before the lost popup together.
constexpr int SETTLE_FRAMES = 250;
constexpr int PLAYING_FRAME_LIMIT = 400;
const std::string GAMEPLAY = "Gameplay";
const std::string MENU = "MainMenu";
const std::string FIRST_LEVEL_BUTTON = "LevelSelectionButton.ch_0_lvl_0";




// What the finger's patience must not change.
struct Outcome {
    std::string screen;
    std::string popup;
    std::string level;
    std::string room;
    int hitPoints = 0;
    bool mapOpen = false;
    std::string carried;
    // The level in progress as the save holds it, and the first level's recorded result.
    std::string savedLevel;
    bool firstLevelCompleted = false;
    int saveRequests = 0;
    std::vector<std::string> analytics;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "{screen " << outcome.screen << ", popup '" << outcome.popup << "', level '" << outcome.level
         << "', room '" << outcome.room << "', hp " << outcome.hitPoints << (outcome.mapOpen ? ", map open" : "")
         << ", carrying '" << outcome.carried << "', saved level '" << outcome.savedLevel << "'"
         << (outcome.firstLevelCompleted ? ", first level completed" : "") << ", " << outcome.saveRequests
         << " saves asked, analytics";
    for (const std::string& event : outcome.analytics) {
        *out << " " << event;
    }
    *out << "}";
}

// Where the finger goes: a button of a screen or popup; with no element, an object found by its name.
struct Spot {
    std::string element;
    std::string node;
};

// The real game, booted afresh: one run rehearses a sequence, another plays it with the tap.
class Stage : public PopupsFixture {
public:
    using PopupsFixture::Frames;
    using PopupsFixture::Gameplay;
    using PopupsFixture::Levels;
    using PopupsFixture::Root;

    void TestBody() override {}

    void InLevel() {
        StartLevel(TUTORIAL);
        // The tool slot shows the flute, so the item and description buttons stand on screen.
        ASSERT_TRUE(Gameplay().player && Gameplay().player->Inventory()->AddItem("Item.Teleport", 1));
        Frames(2);
    }

    void OpenAndSettle(Popups popup) { Open(popup); }

    // The level in progress left in the save, at the menu, as a quit in the middle of it leaves it.
    void SavedLevelAtTheMenu() {
        StartLevel(TUTORIAL);
        const Platform::Json saved = MainSave::Current()->continueSave.ToJson();
        Gameplay().UnloadCurrentLevel(false);
        Frames(2);
        MainSave::Current()->continueSave.FromJson(saved);
    }

    // What the element's button calls, at once, as the button does once its bounce is over.
    static void Run(const std::string& element, const std::string& action) {
        GuiElement* target = Element(element);
        ASSERT_NE(target, nullptr) << element;
        ASSERT_TRUE(target->InvokeAction(action)) << element << " " << action;
    }

    void WalkThroughADoor() {
        Room* room = Gameplay().CurrentRoom.Get();
        ASSERT_NE(room, nullptr);
        for (const Platform::Vector2 direction : {GridDirection::UP, GridDirection::DOWN, GridDirection::LEFT,
                                                  GridDirection::RIGHT}) {
            Platform::Object* marker = room->GetDoorPointAtDirection(direction);
            Door* door = marker ? marker->GetComponent<Door>() : nullptr;
            if (door && Gameplay().CurrentLevel->GetRoomOnPosition(room->roomPosition + direction)) {
                Door::onPressed(*door);
                return;
            }
        }
        ADD_FAILURE() << "the start room has no door";
    }

    // A popup or screen in transition, one asked for and not yet opening, or, where the turn logic's
    // lock counts, the GUI lock held.
    bool Playing(bool lockCounts) const {
        if (Gui().ElemToOpen) {
            return true;
        }
        for (const GuiElement* element : engine.FindObjectsOfType<GuiElement>(true)) {
            if (element->IsInState(ElemState::Zombie)) {
                return true;
            }
        }
        return lockCounts && LockHeld();
    }

    // The later of the two GUI lock events was the lock.
    bool LockHeld() const {
        for (auto entry = record.rbegin(); entry != record.rend(); ++entry) {
            if (*entry == GameplayManager::LOCK_BUTTONS_EVENT || *entry == GameplayManager::UNLOCK_BUTTONS_EVENT) {
                return *entry == GameplayManager::LOCK_BUTTONS_EVENT;
            }
        }
        return false;
    }

    int PlayOut(bool lockCounts) {
        int frames = 0;
        for (; frames < PLAYING_FRAME_LIMIT && Playing(lockCounts); ++frames) {
            Frames(1);
        }
        return frames;
    }

    // A finger down on the button's centre this frame and up the next.
    void TapOn(const Spot& spot) {
        const Platform::Object* object = Find(spot);
        ASSERT_NE(object, nullptr) << spot.element << " " << spot.node;
        PopupsFixture::TapOn(*object);
    }

    Outcome Settle() {
        Frames(SETTLE_FRAMES);
        return Observe();
    }

private:
    static GuiElement* Element(const std::string& name) {
        if (name == GAMEPLAY || name == MENU) {
            return Gui().GetScreenByName(name);
        }
        return Gui().GetPopup(name);
    }

    const Platform::Object* Find(const Spot& spot) const {
        if (spot.element.empty()) {
            return engine.FindObject(spot.node, true);
        }
        const GuiElement* element = Element(spot.element);
        return element ? element->GetNode(spot.node) : nullptr;
    }

    Outcome Observe() const {
        Outcome outcome;
        const auto* screen = Gui().GetCurrent();
        outcome.screen = screen ? screen->GetGUIElemName() : std::string();
        outcome.popup = CurrentPopup();
        const GameplayManager& gameplay = Gameplay();
        outcome.level = gameplay.CurrentLevel ? gameplay.CurrentLevelInfo().levelID : std::string();
        outcome.room = gameplay.CurrentLevel && gameplay.CurrentRoom ? Name(*gameplay.CurrentRoom) : std::string();
        outcome.hitPoints = gameplay.PlayerHitPoints();
        outcome.mapOpen = gameplay.IsMapViewOpened();
        if (gameplay.player) {
            for (const auto& entry : gameplay.player->Inventory()->Items()) {
                outcome.carried += entry.item->Id() + "x" + std::to_string(entry.count) + " ";
            }
        }
        outcome.savedLevel = MainSave::Current()->continueSave.LevelID();
        const auto result = Levels().Saves().TryGetLevelSave(TUTORIAL);
        outcome.firstLevelCompleted = result && result->isCompletedOnce;
        outcome.saveRequests = SaveRequests();
        for (const auto& event : Vog::Managers::AnalyticsManager::Instance()->LoggedEvents()) {
            outcome.analytics.push_back(event.name);
        }
        return outcome;
    }
};

struct InterfaceSequence {
    const char* name;
    // Brings the game to rest where the sequence begins.
    std::function<void(Stage&)> setUp;
    std::function<void(Stage&)> begin;
    // The turn logic's lock is part of the sequence: the walk, the wait before the lost popup.
    bool lockCounts;
    std::vector<Spot> spots;
};

const Spot HUD_PAUSE{GAMEPLAY, "VogButton.Pause"};
const Spot HUD_MAP{GAMEPLAY, "VogButton.Map"};
const Spot HUD_ITEM{GAMEPLAY, "VogButton.Item"};
const Spot HUD_INFO{GAMEPLAY, "VogButton.Info"};
const Spot LEVEL_BUTTON{"", FIRST_LEVEL_BUTTON};

const std::vector<InterfaceSequence>& Sequences() {
    static const std::vector<InterfaceSequence> sequences{
        {"FinishLevel opening", [](Stage& s) { s.InLevel(); },
         [](Stage&) { Stage::Root().OpenPopup(Popups::FinishLevel); }, false,
         {{"FinishLevel", "VogButton.Leave"}, {"FinishLevel", "VogButton.Continue"}, HUD_PAUSE}},
        {"GameWon opening after the exit",
         [](Stage& s) {
             s.InLevel();
             s.OpenAndSettle(Popups::FinishLevel);
         },
         [](Stage&) { Stage::Run("FinishLevel", "Leave"); }, false,
         {{"GameWon", "VogButton.Leave"}, {"GameWon", "VogButton.Next"}}},
        {"GameLost opening", [](Stage& s) { s.InLevel(); }, [](Stage&) { Stage::Root().OpenPopup(Popups::GameLost); },
         false, {{"GameLost", "VogButton.Restart"}, {"GameLost", "VogButton.Leave"}}},
        {"the wait before GameLost", [](Stage& s) { s.InLevel(); },
         [](Stage&) { Stage::Gameplay().ChangeState(GameplayState::GameOver); }, true,
         {HUD_PAUSE, HUD_MAP, HUD_ITEM, HUD_INFO, {"GameLost", "VogButton.Restart"}}},
        {"Pause opening", [](Stage& s) { s.InLevel(); }, [](Stage&) { Stage::Run(GAMEPLAY, "OpenPause"); }, false,
         {{"Pause", "VogButton.Resume"}, {"Pause", "VogButton.Restart"}, {"Pause", "VogButton.Leave"},
          {"Pause", "VogButton.Settings"}, HUD_MAP}},
        {"Pause closing",
         [](Stage& s) {
             s.InLevel();
             s.OpenAndSettle(Popups::Pause);
         },
         [](Stage&) { Stage::Run("Pause", "Resume"); }, false,
         {{"Pause", "VogButton.Restart"}, HUD_PAUSE, HUD_ITEM}},
        {"Settings opening over Pause",
         [](Stage& s) {
             s.InLevel();
             s.OpenAndSettle(Popups::Pause);
         },
         [](Stage&) { Stage::Run("Pause", "Settings"); }, false,
         {{"Settings", "VogButton.Back"}, {"Pause", "VogButton.Restart"}}},
        {"ResumeGame opening", [](Stage& s) { s.SavedLevelAtTheMenu(); },
         [](Stage&) { Stage::Root().OpenPopup(Popups::ResumeGame); }, false,
         {{"ResumeGame", "VogButton.Resume"}, {"ResumeGame", "VogButton.Leave"}}},
        {"Tutorial_One opening", [](Stage&) {}, [](Stage&) { Stage::Root().OpenPopup(Popups::Tutorial_One); }, false,
         {{"Tutorial_One", "VogButton.Next"}}},
        {"Tutorial_Two opening", [](Stage&) {}, [](Stage&) { Stage::Root().OpenPopup(Popups::Tutorial_Two); }, false,
         {{"Tutorial_Two", "VogButton.Next"}, {"Tutorial_Two", "VogButton.Back"}}},
        {"Tutorial_Three opening", [](Stage&) {}, [](Stage&) { Stage::Root().OpenPopup(Popups::Tutorial_Three); },
         false, {{"Tutorial_Three", "VogButton.Finish"}}},
        {"the menu sliding in after leaving",
         [](Stage& s) {
             s.InLevel();
             s.OpenAndSettle(Popups::Pause);
         },
         [](Stage&) {
             Stage::Run(GAMEPLAY, "GoToMainMenu");
             Stage::Run("Pause", "Leave");
         },
         false, {LEVEL_BUTTON}},
        {"the menu handing over to a level", [](Stage&) {}, [](Stage&) { Stage::Levels().OpenLevel(TUTORIAL); }, false,
         {HUD_PAUSE, HUD_MAP, LEVEL_BUTTON}},
        {"map opening", [](Stage& s) { s.InLevel(); }, [](Stage&) { Stage::Run(GAMEPLAY, "ToggleMapView"); },
         true, {HUD_PAUSE, HUD_ITEM, HUD_INFO, HUD_MAP}},
        {"map closing",
         [](Stage& s) {
             s.InLevel();
             Stage::Run(GAMEPLAY, "ToggleMapView");
             s.Frames(SETTLE);
         },
         [](Stage&) { Stage::Run(GAMEPLAY, "ToggleMapView"); }, true, {HUD_PAUSE, HUD_ITEM, HUD_INFO, HUD_MAP}},
        {"a walk through a door", [](Stage& s) { s.InLevel(); }, [](Stage& s) { s.WalkThroughADoor(); }, true,
         {HUD_PAUSE, HUD_MAP, HUD_ITEM, HUD_INFO}},
    };
    return sequences;
}

struct TapCase {
    std::size_t sequence;
    Spot spot;
    Moment moment;
};

void PrintTo(const TapCase& row, std::ostream* out) {
    *out << row.spot.element << " " << row.spot.node << " tapped on the " << Name(row.moment) << " of "
         << Sequences()[row.sequence].name;
}

std::vector<TapCase> TapCases() {
    std::vector<TapCase> cases;
    for (std::size_t sequence = 0; sequence < Sequences().size(); ++sequence) {
        for (const Spot& spot : Sequences()[sequence].spots) {
            for (const Moment moment : {Moment::First, Moment::Middle, Moment::Last, Moment::After}) {
                cases.push_back({sequence, spot, moment});
            }
        }
    }
    return cases;
}

class ImpatientFinger : public ::testing::TestWithParam<TapCase> {};

TEST_P(ImpatientFinger, EndsAsTheFingerThatWaited) {
    const TapCase& row = GetParam();
    const InterfaceSequence& sequence = Sequences()[row.sequence];
    int length = 0;
    Outcome waited;
    Outcome tappedAfterAWait;
    {
        Stage rehearsal;
        sequence.setUp(rehearsal);
        sequence.begin(rehearsal);
        length = rehearsal.PlayOut(sequence.lockCounts);
        waited = rehearsal.Settle();
        rehearsal.TapOn(row.spot);
        tappedAfterAWait = rehearsal.Settle();
    }
    Stage stage;
    sequence.setUp(stage);
    sequence.begin(stage);
    const int before = FramesBefore(row.moment, length);
    stage.Frames(before);
    stage.TapOn(row.spot);
    EXPECT_EQ(stage.Settle(), before < length ? waited : tappedAfterAWait) << length << " frames long";
}

INSTANTIATE_TEST_SUITE_P(Screens, ImpatientFinger, ::testing::ValuesIn(TapCases()));

} // namespace
} // namespace PopupsTest
