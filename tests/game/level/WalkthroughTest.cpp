// The walkthrough search that judges the shipped levels must refuse what the rules refuse, or it
// would pass levels nobody can win.

#include "game/level/Walkthrough.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using Walkthrough::Deal;
using Walkthrough::Outcome;

// A map, top row first: S start, E exit, M monster, k key, x crossbow, h heart, c chest, . an empty
// room, # no room; rows are parted by '/'.
Deal Map(const std::string& rows) {
    // Hit points and inventory size keep the defaults of Deal: 3 hit points and 2 kinds.
    Deal deal;
    std::vector<std::string> lines;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line, '/');) {
        lines.push_back(line);
    }
    for (std::size_t row = 0; row < lines.size(); ++row) {
        // Text runs downwards while y runs upwards: of two rows, the first gets y = 1 and the
        // second y = 0.
        const float y = static_cast<float>(lines.size() - 1 - row);
        for (std::size_t column = 0; column < lines[row].size(); ++column) {
            const char cell = lines[row][column];
            if (cell == '#') {
                continue;
            }
            Walkthrough::RoomDeal room{{static_cast<float>(column), y}, cell == 'M', "", cell == 'c'};
            room.item = cell == 'k'   ? "Item.Key"
                        : cell == 'x' ? "Item.Sword"
                        : cell == 'h' ? "Item.Heart"
                                      : "";
            // Read before the push, when the size is still this room's index. A gap takes no
            // index, so in "k#/M#/ScE" the S is room 2.
            deal.start = cell == 'S' ? deal.rooms.size() : deal.start;
            deal.end = cell == 'E' ? deal.rooms.size() : deal.end;
            deal.rooms.push_back(room);
        }
    }
    return deal;
}

// `expected` gives reaching the exit first, then opening every chest; `what` is the message shown
// on failure.
struct Case {
    const char* what;
    const char* map;
    Outcome expected;
};

class WalkthroughSearch : public ::testing::TestWithParam<Case> {};

TEST_P(WalkthroughSearch, WinsExactlyWhatTheRulesAllowWithThreeHitPoints) {
    const Case& tested = GetParam();
    EXPECT_EQ(Walkthrough::Search(Map(tested.map)), tested.expected) << tested.what;
}

// Tests are named by index, so a case inserted in the middle renames those after it. Two traces:
// in "SxMhME" the crossbow fight leaves 2, the heart restores 3 and the dagger fight leaves 1. In
// "ShMME" the heart is no use at 3; the first fight leaves 1, going back for the heart gives 2,
// and the next blow leaves 1 where the dagger needs 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, WalkthroughSearch,
    ::testing::Values(
        Case{"an empty corridor", "S.E", {true, true}},
        Case{"one monster on the way: struck to 2, the dagger leaves 1", "SME", {true, true}},
        Case{"a second monster met with 1 hit point kills", "SMME", {false, false}},
        Case{"the crossbow saves a blow, but the second monster still strikes the player down to 1 "
             "and the dagger needs 2",
             "SxMME",
             {false, false}},
        Case{"a heart between them heals the blow back", "SxMhME", {true, true}},
        Case{"a heart heals one of the two hit points a dagger fight costs", "ShMME", {false, false}},
        Case{"a chest before its key is opened on the way back", "SckE", {true, true}},
        Case{"a chest without a key keeps its star", "ScE", {true, false}},
        Case{"a key behind a monster off the way costs the fight", "k#/M#/ScE", {true, true}},
        Case{"a key behind two monsters is out of reach", "k#/M#/M#/ScE", {true, false}},
        Case{"two monsters in the way are walked round below", "SMME/....", {true, true}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
