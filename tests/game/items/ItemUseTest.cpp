// Using each kind of item: whether it takes effect, the sound that only a success plays, the save that
// every use makes, and the "ev_item_used" report.

#include "ItemsFixture.h"
#include "game/items/ItemIds.h"

#include <functional>
#include <optional>
#include <ostream>

namespace ItemsTest {
namespace {

// Calls Use() straight on item definitions, with no pickup lying in a room, and checks the four
// results of a use: return value, sound, save and report. Most items are rows of one table, which
// a single test runs: prepare, note the log sizes, use, then look only at what was added. The logs
// and the save counter grow from the boot on, so the sizes must be noted after the preparation and
// before Use(). The lantern and the flute then get a test of their own for their effect on rooms
// and monsters.
struct UseCase {
    const char* name;
    std::string_view itemId;
    // Runs before the logs are measured, so whatever the preparation plays, sends or saves is not
    // held against the item.
    std::function<void()> before;
    // Independent of `reported`: a heart at full health returns false and still sends its report.
    bool used;
    // No value does not demand silence; it demands that the item's own soundToPlay is not heard.
    std::optional<AudioClipName> sound;
    // The "item" of "ev_item_used"; none when nothing is reported.
    std::optional<std::string> reported;
    std::function<void()> after;
};

// googletest finds this by argument lookup and prints the row's name on a failure instead of the
// bytes of the struct.
void PrintTo(const UseCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemUse : public ItemsFixture, public ::testing::WithParamInterface<UseCase> {};

// Built during static initialization, before a fixture object exists, so the lambdas capture
// nothing and reach the game through the fixture's static members when they run.
const UseCase USE_CASES[] = {
    {"HeartHealsAHurtPlayer", ItemIds::HEART, [] { ItemsFixture::Health().health = 2; }, true,
     AudioClipName::Heal, "Item.Heart", [] { EXPECT_EQ(ItemsFixture::Health().Health(), 3); }},
    {"HeartAtFullHealthIsRefusedButReported", ItemIds::HEART, [] {}, false, std::nullopt, "Item.Heart",
     [] { EXPECT_EQ(ItemsFixture::Health().Health(), 3); }},
    {"TreasureIsAStar", ItemIds::TREASURE, [] {}, true, AudioClipName::TakeTreasure, "Item.Treasure",
     [] { EXPECT_EQ(GameplayManager::Instance()->NumberOfStars(), 1); }},
    {"KeyAloneDoesNothing", ItemIds::KEY, [] {}, false, std::nullopt, std::nullopt, [] {}},
    {"CrossbowWithoutAMonsterDoesNothing", ItemIds::SWORD, [] {}, false, std::nullopt, std::nullopt, [] {}},
    {"LanternRevealsTheNeighbours", ItemIds::LANTERN, [] {}, true, AudioClipName::Lantern, "Item.Lantern",
     [] {
         EXPECT_EQ(ItemsFixture::RoomAt({1, 0}).State(), RoomState::Visited);
     }},
    {"FluteCarriesThePlayerAway", ItemIds::TELEPORT, [] {}, true, AudioClipName::FluteTeleport,
     "Item.Teleport",
     [] {
         // Pins the departure and not the destination, so the test holds whichever room is picked.
         EXPECT_NE(GameplayManager::Instance()->CurrentRoom->roomPosition, (Vector2{0, 0}));
     }},
    {"FluteWithNowhereToGoStays", ItemIds::TELEPORT, ItemsFixture::RuleOutEveryDestination, false,
     std::nullopt, std::nullopt,
     [] {
         EXPECT_EQ(GameplayManager::Instance()->CurrentRoom->roomPosition, (Vector2{0, 0}));
     }},
};

TEST_P(ItemUse, TakesEffectPlaysOnlyOnSuccessAndAlwaysSaves) {
    const UseCase& row = GetParam();
    const auto item = Definition(row.itemId);
    ASSERT_NE(item, nullptr);
    row.before();
    const std::size_t playedBefore = Played().size();
    const std::size_t sentBefore = Sent().size();
    const int savesBefore = Saves();
    // Reported before the effect, so a heart reports the hit points it healed from.
    const int hpBefore = Health().Health();

    EXPECT_EQ(item->Use(), row.used);

    if (row.sound) {
        EXPECT_TRUE(WasPlayed(*row.sound, playedBefore));
    } else {
        // A refused use may not play even the sound its success would have played.
        EXPECT_FALSE(WasPlayed(item->soundToPlay, playedBefore));
    }
    // At least one more save, also for a key used alone, which has no effect and sends no report.
    EXPECT_GT(Saves(), savesBefore);
    const auto reports = SentNamed("ev_item_used", sentBefore);
    if (row.reported) {
        ASSERT_EQ(reports.size(), 1u);
        // Compared pair by pair, in order. For the hurt heart, "hp" is "2" although health already
        // reads 3 here.
        EXPECT_EQ(reports[0], (AnalyticsManager::Params{{"level", LevelName()},
                                                        {"hp", std::to_string(hpBefore)},
                                                        {"enemiesLeft", "1"},
                                                        {"enemiesDefeated", "0"},
                                                        {"item", *row.reported}}));
    } else {
        EXPECT_TRUE(reports.empty());
    }
    row.after();
}

INSTANTIATE_TEST_SUITE_P(Items, ItemUse, ::testing::ValuesIn(USE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemUse, TheLanternTagsOnlyTheNeighboursWithAMonster) {
    PutMonster(RoomAt({1, 0}));
    const auto lantern = Definition(ItemIds::LANTERN);

    ASSERT_TRUE(lantern->Use());

    EXPECT_EQ(RoomAt({1, 0}).State(), RoomState::Visited);
    EXPECT_EQ(RoomAt({1, 0}).CurrentMarkIndex(), 1);
    EXPECT_EQ(RoomAt({0, 1}).State(), RoomState::Visited);
    EXPECT_EQ(RoomAt({0, 1}).CurrentMarkIndex(), 0);
    // Diagonals are not next door.
    EXPECT_EQ(RoomAt({1, 1}).State(), RoomState::NotVisited);
    EXPECT_EQ(Start().State(), RoomState::Visiting);
}

TEST_F(ItemUse, TheFluteEndsTheChaseAndTheTurnGoesOnFromTheNewRoom) {
    // The chase must be real before the flute is used; otherwise the check that no enemy is active
    // would pass without proving anything.
    Enemy& pursuer = PutMonster(RoomAt({2, 1}));
    pursuer.ChangeState(Enemy::EnemyState::PlayerSpotted);
    ASSERT_EQ(Gameplay().CurrentActiveEnemy(), &pursuer);
    // Taken before the use, because Start() returns the current room, whichever it is, and would
    // name the new room afterwards.
    Room& left = Start();
    const auto flute = Definition(ItemIds::TELEPORT);

    ASSERT_TRUE(flute->Use());

    // The test steps no frame after Use(), so the move, the end of the chase and the return to the
    // player's turn must all be done when the call returns.
    Room& arrived = *Gameplay().CurrentRoom;
    EXPECT_NE(&arrived, &left);
    EXPECT_FALSE(Gameplay().HasActiveEnemy());
    EXPECT_EQ(pursuer.CurrentState(), Enemy::EnemyState::Idle);
    EXPECT_EQ(Gameplay().PreviousRoom.Get(), &left);
    EXPECT_EQ(left.State(), RoomState::Visited);
    EXPECT_EQ(arrived.State(), RoomState::Visiting);
    EXPECT_EQ(ThePlayer().GetObject().Position(), arrived.pointPlayerPosition->Position());
    EXPECT_EQ(Gameplay().CurrentState(), GameplayState::PlayerTurn);
}

} // namespace
} // namespace ItemsTest
