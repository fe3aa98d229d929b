/*
 * Checks that enum values turn into their names and back, using enums declared in different
 * namespaces and with different underlying types. Each enum has a name table beside it, and
 * EnumNames serves all of them through the same three calls: All, ToString and Parse. Parsing is
 * strict, while printing accepts any value and falls back to its number.
 */
#include "platform/services/EnumNames.h"

#include <cstdint>
#include <gtest/gtest.h>

// Enums as the game declares them: in a namespace, in Platform, in the global namespace, and with a
// hand-written table.
namespace Dungeon {
enum class GameplayState { Invalid, Playing, Paused, GameOver };
GLOOMHALL_ENUM_NAMES(GameplayState, Invalid, Playing, Paused, GameOver)

enum class Rarity { Common = 1, Rare = 5, Epic = 10 };
// The unnamed parameter carries no data; its type picks the overload for this enum. The values 1,
// 5 and 10 leave gaps, so a value cannot serve as an index into the table.
constexpr auto EnumEntries(Rarity) {
    return std::array{std::pair{Rarity::Common, std::string_view{"Common"}},
                      std::pair{Rarity::Rare, std::string_view{"Rare"}},
                      std::pair{Rarity::Epic, std::string_view{"Epic"}}};
}
} // namespace Dungeon

namespace Platform {
enum class Facing : std::uint8_t { North, East, South, West };
GLOOMHALL_ENUM_NAMES(Facing, North, East, South, West)
} // namespace Platform

// An unscoped enum with a negative start: Floor is -1, Wall 0 and Door 1. Code that treated values
// as unsigned or as positions would fail on it.
enum TileKind : std::int16_t { Floor = -1, Wall, Door };
GLOOMHALL_ENUM_NAMES(TileKind, Floor, Wall, Door)

namespace {

using Dungeon::GameplayState;
using Dungeon::Rarity;
using Platform::EnumNames;
using Platform::Facing;

// These checks run at compile time, so All has to stay usable in constant expressions.
static_assert(EnumNames<GameplayState>::All().size() == 4);
static_assert(EnumNames<GameplayState>::All()[3] == GameplayState::GameOver);
enum class WithoutTable { Value };
// An enum without a table must make the concept false, not break the build.
static_assert(!Platform::NamedEnum<WithoutTable>);
static_assert(!Platform::NamedEnum<int>);

template <class T> void ExpectEveryValueRoundTrips() {
    for (const T value : EnumNames<T>::All()) {
        const auto name = EnumNames<T>::ToString(value);
        EXPECT_EQ(EnumNames<T>::Parse(name), value) << name;
    }
}

TEST(EnumNames, EveryValueRoundTripsThroughItsName) {
    ExpectEveryValueRoundTrips<GameplayState>();
    ExpectEveryValueRoundTrips<Rarity>();
    ExpectEveryValueRoundTrips<Facing>();
    ExpectEveryValueRoundTrips<TileKind>();
}

TEST(EnumNames, NamesAreTheAuthoredOnesWithoutSpaces) {
    EXPECT_EQ(EnumNames<GameplayState>::ToString(GameplayState::Invalid), "Invalid");
    EXPECT_EQ(EnumNames<GameplayState>::ToString(GameplayState::GameOver), "GameOver");
    EXPECT_EQ(EnumNames<Rarity>::ToString(Rarity::Rare), "Rare");
    EXPECT_EQ(EnumNames<TileKind>::ToString(Door), "Door");
}

TEST(EnumNames, AllListsValuesInDeclarationOrder) {
    const std::array expected{Facing::North, Facing::East, Facing::South, Facing::West};
    EXPECT_EQ(EnumNames<Facing>::All(), expected);
}

TEST(EnumNames, UnknownNamesDoNotParse) {
    // Matching is exact: case counts, spaces are not trimmed, and a beginning such as "Play" is
    // not enough. "1" is refused too, although ToString writes numbers for unnamed values.
    for (const char* name :
         {"", "playing", "PLAYING", "Play", " Playing", "Playing ", "1", "Invalid,Playing"}) {
        EXPECT_EQ(EnumNames<GameplayState>::Parse(name), std::nullopt) << '"' << name << '"';
    }
}

TEST(EnumNames, AValueWithoutANamePrintsAsItsNumber) {
    // Seven lies between Rare at 5 and Epic at 10, so the nearest name must not be used.
    EXPECT_EQ(EnumNames<Rarity>::ToString(static_cast<Rarity>(7)), "7");
    EXPECT_EQ(EnumNames<TileKind>::ToString(static_cast<TileKind>(-300)), "-300");
    // A byte-sized enum still prints as a number, not as a character.
    EXPECT_EQ(EnumNames<Facing>::ToString(static_cast<Facing>(65)), "65");
}

TEST(EnumNames, TheTextOfAnUnknownValueStaysValid) {
    // ToString returns a view, so the text made for an unnamed value has to be stored somewhere
    // that outlives the call. The hundred other values would expose a reused buffer or storage
    // that moves as it grows, and the equal pointers at the end show that a repeated value gets
    // its first text again.
    const std::string_view first = EnumNames<Rarity>::ToString(static_cast<Rarity>(42));
    for (int value = 100; value < 200; ++value) {
        EnumNames<Rarity>::ToString(static_cast<Rarity>(value));
    }
    EXPECT_EQ(first, "42");
    EXPECT_EQ(EnumNames<Rarity>::ToString(static_cast<Rarity>(42)).data(), first.data());
}

} // namespace
