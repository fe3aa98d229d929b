// The gameplay screen's tool button: the turn logic uses the carried flute or lantern it asks for and
// spends one, whatever the use did; asking for a tool not carried does nothing.

#include "ItemsFixture.h"
#include "game/items/ItemIds.h"

#include <ostream>

namespace ItemsTest {
namespace {

enum class Button { Flute, Lantern };

struct ButtonCase {
    const char* name;
    Carried carried;
    Button pressed;
    bool nowhereToGo;
    Carried after;
    // The player's room once the button has done its work.
    Vector2 room;
    RoomState neighbour;
};

void PrintTo(const ButtonCase& row, std::ostream* out) {
    *out << row.name;
}

const std::string KEY{ItemIds::KEY};
const std::string FLUTE{ItemIds::TELEPORT};
const std::string LANTERN{ItemIds::LANTERN};

const ButtonCase CASES[] = {
    {"TheLanternLights",
     {{KEY, 1}, {LANTERN, 1}},
     Button::Lantern,
     false,
     {{KEY, 1}},
     {0, 0},
     RoomState::Visited},
    {"TheFluteTeleports", {{FLUTE, 1}}, Button::Flute, false, {}, {0, 2}, RoomState::NotVisited},
    {"AFluteWithNowhereToGoIsSpentAllTheSame",
     {{FLUTE, 1}},
     Button::Flute,
     true,
     {},
     {0, 0},
     RoomState::NotVisited},
    {"TheFluteButtonWithALantern",
     {{LANTERN, 1}},
     Button::Flute,
     false,
     {{LANTERN, 1}},
     {0, 0},
     RoomState::NotVisited},
    {"TheLanternButtonWithNothing",
     {{KEY, 1}},
     Button::Lantern,
     false,
     {{KEY, 1}},
     {0, 0},
     RoomState::NotVisited},
};

class ToolButton : public ItemsFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ToolButton, UsesAndSpendsOnlyTheCarriedTool) {
    const ButtonCase& row = GetParam();
    Carry(row.carried, 2);
    // A chest in the top left corner gives the flute one place to go, or monsters leave it none.
    if (row.nowhereToGo) {
        RuleOutEveryDestination();
    } else {
        RoomAt({0, 2}).PutTreasure(Data().treasure);
    }

    GameEventsManager& events = *GameEventsManager::Instance();
    if (row.pressed == Button::Flute) {
        events.OnTeleportClicked.Raise();
    } else {
        events.OnLanternClicked.Raise();
    }

    EXPECT_EQ(Contents(), row.after);
    EXPECT_EQ(Gameplay().CurrentRoom->roomPosition, row.room);
    EXPECT_EQ(RoomAt({1, 0}).State(), row.neighbour);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, ToolButton, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ItemsTest
