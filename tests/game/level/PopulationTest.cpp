// Dealing a fresh level: the safe path and the monsters placed around it, over many seeds.

#include "game/characters/Enemy.h"
#include "game/items/BaseItem.h"
#include "game/items/ItemComponent.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFixture.h"
#include "game/turn/BootedGame.h"
#include "platform/services/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Platform::Vector2;

// Cells come row by row, so (x, y) sits at index y * width + x. In Grid(5, 5) index 1 is (1, 0),
// index 6 is (1, 1) and index 7 is (2, 1); the tests that pick rooms by number rely on this order.
// A width or height of zero gives an empty list.
std::vector<Vector2> Grid(int width, int height) {
    std::vector<Vector2> positions;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            positions.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    }
    return positions;
}

// Tests that deal in a loop pair each Deal with a Clear, so that one level is gone before the next
// is built into the same booted game.
class Population : public BootedGameTest::BootedGame {
protected:
    // Deals the layout as a fresh start does: the start room current, then the whole set-up.
    Level& Deal(const LevelTemplate& layout) {
        Level& level = LevelBuilder::Build(layout);
        GameplayManager& gameplay = Gameplay();
        // The gameplay state points at the new level and its start room before InitEverything
        // runs, so the set-up works on a game that is already in this level. The layout must yield
        // a start room, because its pointer is dereferenced here.
        gameplay.CurrentLevel = level;
        gameplay.CurrentRoom = *level.StartingRoom();
        level.InitEverything();
        return level;
    }

    // Returns positions by value, in the order the level lists its rooms, so two deals can be
    // compared after their rooms have been destroyed.
    static std::vector<Vector2> MonsterRooms(const Level& level) {
        std::vector<Vector2> positions;
        for (const Room* room : level.GetRoomsWithEnemies()) {
            positions.push_back(room->roomPosition);
        }
        return positions;
    }

    void Clear(Level& level) {
        // The reference that Deal returned must not be used after this call. The step gives the
        // engine a frame to run between the destroy and the next deal.
        Platform::Destroy(level.GetObject());
        engine.Step();
    }
};

TEST_F(Population, RandomMonstersKeepOffTheSafePathAndAwayFromTheStart) {
    LevelTemplate layout = LevelTest::Layout(Grid(5, 5));
    layout.monsters = 3;
    // A forced monster may stand where no random one ever would: next to the start.
    layout.rooms[1].forceMonsterHere = true;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Platform::Random::Seed(seed);
        // Read anew for each seed, so the check at the end of the pass measures what this deal
        // added and does not depend on the count starting from zero.
        const int enemiesBefore = Gameplay().NumberOfEnemies();
        Level& level = Deal(layout);
        Room& start = *level.StartingRoom();
        // The rooms a random monster must not take: those near the start, the end room and, when
        // there is one, the whole safe path. A room may be in the list twice, which does no harm
        // to a plain search.
        std::vector<Room*> forbidden = level.GetRoomsNearStartRoom(start);
        forbidden.push_back(level.EndingRoom());
        // A seed may leave the level without a safe path; the rooms near the start and the end
        // room are still checked then.
        if (level.safePath) {
            ASSERT_FALSE(level.safePath->empty());
            EXPECT_EQ(level.safePath->front().Get(), &start);
            EXPECT_TRUE(level.safePath->back()->endingRoom);
            // Width and height 4: no walk longer than 4 + 4 + 8 / 2 rooms is kept.
            EXPECT_LE(level.safePath->size(), 12u);
            for (const auto& room : *level.safePath) {
                forbidden.push_back(room.Get());
            }
        }
        const std::vector<Room*> withMonsters = level.GetRoomsWithEnemies();
        // Three random monsters plus the forced one: a forced monster comes on top of
        // layout.monsters and does not use up one of them.
        EXPECT_EQ(withMonsters.size(), 4u);
        EXPECT_TRUE(level.rooms[1]->IsEnemyHere());
        for (Room* room : withMonsters) {
            EXPECT_EQ(room->enemy->CurrentState(), Enemy::EnemyState::Idle);
            // The forced room is left out, since it may well be among the forbidden ones.
            if (room != level.rooms[1].Get()) {
                EXPECT_EQ(std::ranges::find(forbidden, room), forbidden.end())
                    << "a monster at " << room->roomPosition.x << ", " << room->roomPosition.y;
            }
        }
        EXPECT_EQ(Gameplay().NumberOfEnemies(), enemiesBefore + 4);
        Clear(level);
    }
    // Nothing in the loop clears the log, so one look at the end covers all 40 seeds.
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(Population, TheSameSeedDealsTheSameLevel) {
    LevelTemplate layout = LevelTest::Layout(Grid(4, 4));
    layout.monsters = 2;
    std::vector<std::vector<Vector2>> dealt;
    for (int run = 0; run < 2; ++run) {
        // Seeding belongs inside the loop: seeded once before it, the second run would carry on
        // from where the first left the random sequence.
        Platform::Random::Seed(99);
        Level& level = Deal(layout);
        dealt.push_back(MonsterRooms(level));
        Clear(level);
    }
    EXPECT_EQ(dealt[0], dealt[1]);
    // Two deals without monsters would also be equal, so the number is checked as well.
    EXPECT_EQ(dealt[0].size(), 2u);
}

TEST_F(Population, TooFewRoomsPlaceWhatFitsAndSaySo) {
    // Every room of a 3 x 3 but the far corner is the start, next to it, or the end.
    LevelTemplate layout = LevelTest::Layout(Grid(3, 3));
    layout.monsters = 6;
    Level& level = Deal(layout);
    // An upper bound, not an exact number: six monsters are asked for, at most four may be placed,
    // and the shortfall has to show up in the log.
    EXPECT_LE(level.GetRoomsWithEnemies().size(), 4u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "too few rooms left for its monsters"));
}

TEST_F(Population, AWindingLevelLongerThanItsLimitHasNoSafePath) {
    // A U from one top corner to the other: the only walk has 11 rooms, the limit is 4 + 2 + 6 / 2 = 9.
    const std::vector<Vector2> bend{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1},
                                    {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}};
    // In this chain a room touches just the one before and the one after it: the rows y = 0 and y
    // = 2 meet only through (4, 1), so there is no shortcut that could come under the limit.
    LevelTemplate layout = LevelTest::Layout(bend);
    layout.monsters = 0;
    Level& level = Deal(layout);
    // No path means an empty optional, not an optional holding an empty list; the first test
    // asserts the other half of that rule.
    EXPECT_FALSE(level.safePath.has_value());
}

TEST_F(Population, ItemsAndTreasuresKeepOutOfTheStartTheEndAndTheMonsters) {
    LevelTemplate layout = LevelTest::Layout(Grid(5, 5));
    layout.monsters = 3;
    layout.itemsToSpawn = {"Item.Key", "Item.Heart", "Item.Lantern"};
    // Placed by the layout and so counted apart from the three items in itemsToSpawn, which are
    // spread at random.
    layout.rooms[6].itemToPlace = "Item.Sword";
    layout.rooms[7].forceTreasureHere = true;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Platform::Random::Seed(seed);
        Level& level = Deal(layout);
        int items = 0;
        int treasures = 0;
        for (const auto& room : level.rooms) {
            // Computed once per room and used for both kinds of content: a random item or treasure
            // may not share a room with the start, the end or a monster.
            const bool kept = room->IsStartingRoom() || room->IsEndingRoom() || room->IsEnemyHere();
            if (room->IsItemHere() && room.Get() != level.rooms[6].Get()) {
                ++items;
                EXPECT_FALSE(kept) << "an item at " << room->roomPosition.x << ", " << room->roomPosition.y;
            }
            if (room->IsTreasureHere()) {
                ++treasures;
                // Reads as "if kept, then forced": a treasure in a start, end or monster room
                // passes only where the layout demanded it.
                EXPECT_TRUE(!kept || room->forceTreasureHere);
            }
        }
        // The forced crossbow keeps its room to itself.
        ASSERT_TRUE(level.rooms[6]->IsItemHere());
        EXPECT_EQ(level.rooms[6]->item->Item()->Id(), "Item.Sword");
        // A single child under the item point shows that no random item was laid on top of the
        // placed one.
        EXPECT_EQ(level.rooms[6]->pointItemPosition->ChildCount(), 1u);
        EXPECT_EQ(items, 3);
        // A level the catalogue does not list holds three treasures, the forced one among them.
        EXPECT_EQ(treasures, 3);
        EXPECT_TRUE(level.rooms[7]->IsTreasureHere());
        Clear(level);
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(Population, EveryShippedLevelDealsCleanlyOverManySeeds) {
    for (const Chapter& chapter : Levels().LevelsInfo().Chapters()) {
        for (const LevelInfo& entry : chapter.levels) {
            for (std::uint32_t seed = 1; seed <= 10; ++seed) {
                SCOPED_TRACE(entry.levelID + " seed " + std::to_string(seed));
                Platform::Random::Seed(seed);
                Gameplay().StartLevel(entry);
                // Refers into the current level, so it must not be used once UnloadCurrentLevel
                // has run at the end of the pass.
                const Level& level = *Gameplay().CurrentLevel;
                // Compared without subtracting an earlier count, so monsters still counted from
                // the level before would make this fail.
                EXPECT_EQ(Gameplay().NumberOfEnemies(), level.MonstersDealt());
                int treasures = 0;
                for (const auto& room : level.rooms) {
                    treasures += room->IsTreasureHere() ? 1 : 0;
                }
                EXPECT_EQ(treasures, entry.treasuresCount);
                EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
                Gameplay().UnloadCurrentLevel(false);
                engine.Step();
            }
        }
    }
}

TEST_F(Population, ClutterGoesToTheFirstRoomsOnceEachUntilTheTemplatesRunOut) {
    const std::size_t templates = Root().gameData.clutters.size();
    // With fewer than two templates the test could not tell "once each" from the same clutter
    // repeated.
    ASSERT_GE(templates, 2u);
    LevelTemplate layout = LevelTest::Layout(Grid(3, 3));
    layout.monsters = 0;
    Level& level = Deal(layout);
    const std::vector<ClutterPositionData> clutters = level.GetClutters();
    ASSERT_EQ(clutters.size(), templates);
    std::set<std::string> ids;
    for (std::size_t index = 0; index < level.rooms.size(); ++index) {
        // The first rooms get one piece each and the rest get none: with 4 templates, rooms 0 to 3
        // of the 9 hold clutter and rooms 4 to 8 stay empty.
        EXPECT_EQ(level.rooms[index]->IsClutterItemHere(), index < templates) << "room " << index;
    }
    for (std::size_t index = 0; index < clutters.size(); ++index) {
        EXPECT_EQ(clutters[index].pos, level.rooms[index]->roomPosition);
        ids.insert(clutters[index].id);
    }
    // A set drops duplicates, so it reaches this size only if no template was used twice.
    EXPECT_EQ(ids.size(), templates);
}

TEST_F(Population, ALevelWithoutClutterSpawnsAndReportsNone) {
    LevelTemplate layout = LevelTest::Layout(Grid(3, 3));
    layout.monsters = 0;
    layout.disableSpawningClutter = true;
    Level& level = Deal(layout);
    EXPECT_TRUE(level.GetClutters().empty());
    // The rooms are asked too, because an empty list alone would not show that nothing was
    // spawned.
    for (const auto& room : level.rooms) {
        EXPECT_FALSE(room->IsClutterItemHere());
    }
}

} // namespace
