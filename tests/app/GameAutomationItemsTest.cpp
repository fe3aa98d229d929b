// What the driver knows of items: the item slot's tool button and the inventory and room items in the
// state dump, on the real game booted headless.

#include "app/Driver.h"
#include "app/GameAutomation.h"
#include "app/StateDump.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "game/items/ItemsFixture.h"

#include <ostream>
#include <variant>

namespace {

using ItemsTest::Carried;

// Puts the script driver and the state dump on top of the items fixture's game, so that a test can
// act through script text and read the result back by path.
class ItemAutomation : public ItemsTest::ItemsFixture {
protected:
    ItemAutomation() {
        App::AddGameAutomation(driver, dump, [](bool) { return false; });
    }

    App::Outcome Run(std::string_view script) {
        const auto parsed = driver.Parse(script);
        const auto* lines = std::get_if<std::vector<App::ScriptLine>>(&parsed);
        EXPECT_NE(lines, nullptr) << script;
        // A script that does not parse has already failed the test above; returning BadInput
        // avoids dereferencing the null pointer.
        return lines ? driver.Run(*lines) : App::Outcome::Fail(App::ExitCode::BadInput, "unparsed");
    }
    App::StateDump::Json Dumped(std::string_view path) {
        // A path that finds nothing becomes a default Json, so the caller's comparison reports it
        // as a mismatch.
        return App::StateDump::Lookup(dump.Build(engine), path).value_or(App::StateDump::Json());
    }

    // Declared before the driver, which is built with it and destroyed first.
    App::StateDump dump;
    App::Driver driver{engine, backend, dump};
};

// What else is going on when the tool button is pressed.
enum class Moment { PlayersTurn, SequencePlaying, MapOpen };

struct ClickCase {
    const char* name;
    std::string carried;
    Moment moment;
    // The tool is spent, and its effect seen.
    bool used;
};

void PrintTo(const ClickCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemClick : public ItemAutomation, public ::testing::WithParamInterface<ClickCase> {};

// Each row carries a single item, so having used it shows as no longer having it.
TEST_P(ItemClick, OffersOnlyTheFluteOrTheLanternAndOnlyWhileThePlayerMayAct) {
    const ClickCase& row = GetParam();
    Carry({{row.carried, 1}}, 2);
    // One place for the flute to go.
    RoomAt({0, 2}).PutTreasure(Data().treasure);
    // Declared outside the branch so that the hold on the controls lasts until after the click.
    GameplayManager::ControlsShare playing;
    if (row.moment == Moment::SequencePlaying) {
        playing = GameplayManager::HoldControls();
    } else if (row.moment == Moment::MapOpen) {
        // Asserted, because with the map still shut the row would test an ordinary turn.
        ASSERT_TRUE(Gameplay().ToggleMapView());
    }

    // The command answers Done even when the click does nothing, so only the game's state below
    // can tell whether the tool was used.
    EXPECT_EQ(Run("item-click\n").code, App::ExitCode::Done);
    EXPECT_EQ(Gameplay().IsMapViewOpened(), row.moment == Moment::MapOpen);

    EXPECT_EQ(Inventory().HasItem(row.carried), !row.used);
    // The flute shows by the player leaving the room at 0,0, the lantern by the room at 1,0
    // becoming visited. A refused click must cause neither.
    const bool moved = Gameplay().CurrentRoom->roomPosition != Platform::Vector2{0, 0};
    const bool lit = RoomAt({1, 0}).State() == RoomState::Visited;
    EXPECT_EQ(moved || lit, row.used);
}

const std::string FLUTE{ItemIds::TELEPORT};
const std::string LANTERN{ItemIds::LANTERN};
const std::string CROSSBOW{ItemIds::SWORD};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Driver, ItemClick,
    ::testing::Values(ClickCase{"TheFlute", FLUTE, Moment::PlayersTurn, true},
                      ClickCase{"TheLantern", LANTERN, Moment::PlayersTurn, true},
                      ClickCase{"TheCrossbowIsForFights", CROSSBOW, Moment::PlayersTurn, false},
                      ClickCase{"DuringAFight", LANTERN, Moment::SequencePlaying, false},
                      ClickCase{"TheFluteWithTheMapOpen", FLUTE, Moment::MapOpen, false},
                      ClickCase{"TheLanternWithTheMapOpen", LANTERN, Moment::MapOpen, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemAutomation, TheDumpShowsTheInventoryInOrderAndWhatEachRoomHolds) {
    EXPECT_EQ(Dumped("gameplay.inventory"), App::StateDump::Json::object());
    Carry({{std::string(ItemIds::SWORD), 1}, {std::string(ItemIds::KEY), 2}}, 2);
    Start().PutItem(ItemTemplates::HEART);

    // Compared as text, because the order matters: the sword was given first and stays ahead of
    // the key, although sorting by name would swap them.
    EXPECT_EQ(Dumped("gameplay.inventory").dump(), R"({"Item.Sword":1,"Item.Key":2})");
    EXPECT_EQ(Dumped("gameplay.rooms.0.item"), "Item.Heart");
    // A room without an item still has the entry, holding an empty string; a path not found would
    // give a default Json and fail here.
    EXPECT_EQ(Dumped("gameplay.rooms.1.item"), "");
    EXPECT_EQ(Dumped("gameplay.rooms.4.item"), "Item.Key");
}

} // namespace
