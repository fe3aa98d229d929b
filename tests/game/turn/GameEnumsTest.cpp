/*
 * Pins the numbers and names of the game's enums against hand-written lists. Each row pairs a type
 * name with a function that lists the enum through EnumNames and the entries expected from it. The
 * single parameterized test calls that function and compares the two vectors, so a renamed,
 * renumbered, reordered, added or dropped value fails its row.
 */
#include "game/level/RoomEnums.h"
#include "game/turn/GameStates.h"
#include "game/turn/GameplayState.h"
#include "platform/services/EnumNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// "number=name" for every named value in declaration order, so saves, content and the dump, which
// go by name or by number, both stay pinned; a name that does not parse back is flagged.
template <class E> std::vector<std::string> NumbersAndNames() {
    std::vector<std::string> entries;
    for (const E value : Platform::EnumNames<E>::All()) {
        const std::string name(Platform::EnumNames<E>::ToString(value));
        const bool parsesBack = Platform::EnumNames<E>::Parse(name) == value;
        // A failed round trip yields, say, "2=MainMenu?", which matches no expected entry, so the
        // mismatch shows which name broke.
        entries.push_back(std::to_string(static_cast<int>(value)) + "=" + name + (parsesBack ? "" : "?"));
    }
    return entries;
}

struct EnumCase {
    const char* type;
    // Held uncalled, so the enum is listed inside the running test, not while the rows are being
    // built.
    std::function<std::vector<std::string>()> numbersAndNames;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in EnumCase's namespace;
// failures then show the type's name instead of raw bytes.
void PrintTo(const EnumCase& row, std::ostream* out) {
    *out << row.type;
}

class GameEnums : public ::testing::TestWithParam<EnumCase> {};

TEST_P(GameEnums, KeepTheirAuthoredNumbersAndNames) {
    EXPECT_EQ(GetParam().numbersAndNames(), GetParam().expected);
}

// The type string also becomes the test's name suffix, so it must be unique among the rows and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Turn, GameEnums,
    ::testing::Values(
        EnumCase{"GameplayState",
                 NumbersAndNames<GameplayState>,
                 {"0=Invalid", "1=PlayerTurn", "2=PlayerMove", "3=ComputerTurn", "4=MapView", "5=GameOver"}},
        EnumCase{"GameStates", NumbersAndNames<GameStates>, {"0=None", "1=Loading", "2=MainMenu", "3=Game"}},
        EnumCase{"Screens",
                 NumbersAndNames<Screens>,
                 {"0=MainMenu", "1=Levels", "2=Settings", "3=Gameplay", "4=Map"}},
        EnumCase{"Popups",
                 NumbersAndNames<Popups>,
                 {"0=FinishLevel", "1=GameWon", "2=GameLost", "3=Pause", "4=Tutorial_One", "5=ResumeGame",
                  "6=Settings", "7=Tutorial_Two", "8=Tutorial_Three"}},
        EnumCase{"RoomStatus", NumbersAndNames<RoomStatus>, {"0=safe", "1=danger", "2=monster", "3=matron"}},
        EnumCase{"RoomState", NumbersAndNames<RoomState>, {"0=NotVisited", "1=Visited", "2=Visiting"}},
        EnumCase{"RoomPositionSetup",
                 NumbersAndNames<RoomPositionSetup>,
                 {"0=CornerTopLeft", "1=CornerTopRight", "2=CornerBottomLeft", "3=CornerBottomRight",
                  "4=BorderLeft", "5=BorderRight", "6=BorderTop", "7=BorderBottom", "8=Central",
                  "9=NotSet"}}),
    [](const auto& info) { return std::string(info.param.type); });

} // namespace
