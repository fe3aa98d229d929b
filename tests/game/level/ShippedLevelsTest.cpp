// The shipped levels can be won in full, whatever the deal: a key for every chest, and, unless a level
// says it teaches fighting, a way from the start to the exit that passes no monster.

#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemComponent.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/Level.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelTemplate.h"
#include "game/level/Walkthrough.h"
#include "game/turn/BootedGame.h"
#include "platform/services/Random.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t SEEDS = 200;

// Read straight from the build's content: the tests are made before any engine runs.
LevelsInformation ShippedCatalogue() {
    std::ifstream file(std::string(GLOOMHALL_BUILD_CONTENT_DIR) + "/GameData.json");
    const Platform::Json data = Platform::Json::parse(file, nullptr, false);
    const bool readable = data.is_object() && data.contains("levelData");
    return LevelsInformation::Read(readable ? data["levelData"] : Platform::Json::object(), "GameData");
}

// The id of every entry of the shipped catalogue, one test each, so the levels are dealt side by side.
std::vector<std::string> ShippedLevelIds() {
    std::vector<std::string> ids;
    const LevelsInformation catalogue = ShippedCatalogue();
    for (const Chapter& chapter : catalogue.Chapters()) {
        for (const LevelInfo& entry : chapter.levels) {
            ids.push_back(entry.levelID);
        }
    }
    return ids;
}

// Rooms reached from the start room without entering a room that holds a monster.
std::set<const Room*> ReachableWithoutAFight(const Level& level) {
    std::set<const Room*> reached{level.StartingRoom()};
    std::deque<const Room*> open{level.StartingRoom()};
    while (!open.empty()) {
        const Room* room = open.front();
        open.pop_front();
        for (const Room* next : level.GetRoomsAround(*room)) {
            if (!next->IsEnemyHere() && reached.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    return reached;
}

int CountRooms(const Level& level, const std::function<bool(const Room&)>& test) {
    return static_cast<int>(std::count_if(level.rooms.begin(), level.rooms.end(),
                                          [&test](const auto& room) { return room && test(*room); }));
}

bool HoldsAKey(const Room& room) {
    return room.IsItemHere() && room.item->Item() && room.item->Item()->Id() == "Item.Key";
}

// How many deals broke a rule, and the first seed that did, so a failure can be replayed.
struct Tally {
    int failed = 0;
    std::uint32_t firstSeed = 0;

    void Note(bool holds, std::uint32_t seed) {
        if (!holds && failed++ == 0) {
            firstSeed = seed;
        }
    }
};

std::ostream& operator<<(std::ostream& out, const Tally& tally) {
    return out << tally.failed << " of " << SEEDS << " deals, the first with seed " << tally.firstSeed;
}

class ShippedLevel : public BootedGameTest::BootedGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLevel, HoldsAKeyForEveryChestAndAWayOutWithoutAFightUnlessItTeachesFighting) {
    const auto found = Levels().LevelsInfo().TryGetLevelByID(GetParam());
    ASSERT_TRUE(found) << GetParam();
    const LevelInfo& entry = *found;
    const auto layout = LevelTemplate::Load(entry.level);
    ASSERT_TRUE(layout) << entry.level;
    const std::string name = entry.levelID + " (levels/" + entry.level + ")";
    Tally chestsDealt;
    Tally keyForEveryChest;
    Tally wayOut;
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        Platform::Random::Seed(seed);
        Gameplay().StartLevel(entry);
        ASSERT_TRUE(Gameplay().CurrentLevel) << name << " seed " << seed;
        const Level& level = *Gameplay().CurrentLevel;
        const int chests = CountRooms(level, [](const Room& room) { return room.IsTreasureHere(); });
        chestsDealt.Note(chests == entry.treasuresCount, seed);
        keyForEveryChest.Note(CountRooms(level, HoldsAKey) >= chests, seed);
        wayOut.Note(layout->teachesFighting || ReachableWithoutAFight(level).contains(level.EndingRoom()),
                    seed);
        Gameplay().UnloadCurrentLevel(false);
        engine.Step();
    }
    EXPECT_EQ(chestsDealt.failed, 0) << name
                                     << " deals fewer chests than its catalogue entry: " << chestsDealt;
    EXPECT_EQ(keyForEveryChest.failed, 0) << name << " leaves a chest without a key: " << keyForEveryChest;
    EXPECT_EQ(wayOut.failed, 0) << name << " puts a monster on every way to the exit: " << wayOut
                                << " (a level meant to force a fight says \"teachesFighting\": true)";
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u) << name;
}

// Played out by the rules, move by move: every deal leaves a way to the exit that the player survives,
// fights included, and some deal lets every chest be opened with the keys found on the way.
TEST_P(ShippedLevel, LoadsWithoutAProblemAndEveryDealCanBeWon) {
    const auto found = Levels().LevelsInfo().TryGetLevelByID(GetParam());
    ASSERT_TRUE(found) << GetParam();
    ASSERT_TRUE(LevelTemplate::Load(found->level)) << found->level;
    const std::string name = found->levelID + " (levels/" + found->level + ")";
    Tally exitReached;
    Tally everyStar;
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        Platform::Random::Seed(seed);
        Gameplay().StartLevel(*found);
        ASSERT_TRUE(Gameplay().CurrentLevel && Gameplay().player) << name << " seed " << seed;
        const Player& player = *Gameplay().player;
        const Walkthrough::Outcome outcome = Walkthrough::Search(
            Walkthrough::FromLevel(*Gameplay().CurrentLevel, player.healthComponent->MaxHealth(),
                                   player.Inventory()->inventorySize));
        exitReached.Note(outcome.reachesTheExit, seed);
        everyStar.Note(outcome.opensEveryChest, seed);
        Gameplay().UnloadCurrentLevel(false);
        engine.Step();
    }
    EXPECT_EQ(exitReached.failed, 0) << name << " cannot be won: " << exitReached;
    // Stars are the player's own gamble with hit points; some deals put a chest out of reach, but no
    // chest may be out of reach in every deal.
    EXPECT_LT(everyStar.failed, static_cast<int>(SEEDS)) << name << " never lets every chest be opened";
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u) << name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLevel, ::testing::ValuesIn(ShippedLevelIds()),
                         [](const auto& info) { return info.param; });

// Next after the first chapter's last level is the second chapter's first; after the last level, none.
class ShippedCatalogueOrder : public BootedGameTest::BootedGame {};

TEST_F(ShippedCatalogueOrder, NextLevelWalksBothChaptersInOrderAndEndsAfterTheLast) {
    std::vector<std::string> walked{"ch_0_lvl_0"};
    while (const auto next = Levels().TryGetNextLevel(walked.back())) {
        walked.push_back(next->levelID);
        ASSERT_LE(walked.size(), 100u) << "the next level never runs out";
    }
    const std::vector<std::string> expected{"ch_0_lvl_0", "ch_0_lvl_1", "ch_0_lvl_2", "ch_0_lvl_3",
                                            "ch_0_lvl_4", "ch_0_lvl_5", "ch_0_lvl_6", "ch_0_lvl_7",
                                            "ch_1_lvl_0", "ch_1_lvl_1", "ch_1_lvl_2", "ch_1_lvl_3",
                                            "ch_1_lvl_4", "ch_1_lvl_5", "ch_1_lvl_6", "ch_1_lvl_7"};
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(Levels().TryGetNextLevel("ch_0_lvl_7")->level, "gatehouse");
    EXPECT_FALSE(Levels().TryGetNextLevel("ch_1_lvl_7"));
}

// Nothing above may pass for want of levels.
TEST(ShippedLevels, TheCatalogueListsLevelsAndTheFirstTeachesWalkingNotFighting) {
    const LevelsInformation catalogue = ShippedCatalogue();
    ASSERT_FALSE(catalogue.Chapters().empty());
    ASSERT_FALSE(catalogue.Chapters().front().levels.empty());
    Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
    const auto first = LevelTemplate::Load(catalogue.Chapters().front().levels.front().level);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->teachesFighting);
}

} // namespace
