// The inventory's rules: the number of kinds first, then what stacks and how far, one tool at a time
// with the given-up tool back in the room, and what each change tells the rest of the game.

#include "ItemsFixture.h"
#include "game/items/ItemIds.h"

#include <ostream>

namespace ItemsTest {
namespace {

// Drives the inventory directly, without taps. A table first checks AddItem against its limits:
// each row fills the inventory through Carry, adds one thing, and compares the contents in order.
// The other tests follow what a change sets off: the announcement to listeners, the report, the
// save a frame later, and the old tool's return to the room. Carry goes through AddItem itself, so
// it leaves events and a pending save behind, and the logs must be measured after it.
struct AddCase {
    const char* name;
    // Counts kinds, not pieces: three keys take one place. It is set after the carried things are
    // in, so it does not limit them.
    int inventorySize;
    // Added one by one through AddItem, so the same rules apply: two tools in this list would
    // replace one another.
    Carried carried;
    std::string_view added;
    int amount;
    bool accepted;
    Carried after;
};

void PrintTo(const AddCase& row, std::ostream* out) {
    *out << row.name;
}

// These strings must stand above the table. Globals of one source file are initialized from top to
// bottom, and the table copies them.
const std::string KEY{ItemIds::KEY};
const std::string SWORD{ItemIds::SWORD};
const std::string LANTERN{ItemIds::LANTERN};

// The kinds are checked first: with key and crossbow in two places, even a second key is refused,
// though its stack has room. The stack limit looks at the count before the add, so five keys onto
// none are accepted and one key onto three is refused. A tool swap removes the old tool and
// appends the new one: crossbow, key plus lantern becomes key, lantern.
const AddCase ADD_CASES[] = {
    {"NoAmountIsRefused", 2, {}, ItemIds::KEY, 0, false, {}},
    {"FiveKeysAtOnceOverfillTheStack", 2, {}, ItemIds::KEY, 5, true, {{KEY, 5}}},
    {"AFourthKeyIsRefused", 2, {{KEY, 3}}, ItemIds::KEY, 1, false, {{KEY, 3}}},
    {"AKeyJoinsTheKeys", 2, {{KEY, 1}}, ItemIds::KEY, 1, true, {{KEY, 2}}},
    {"AFullInventoryRefusesMoreOfACarriedKind",
     2,
     {{KEY, 1}, {SWORD, 1}},
     ItemIds::KEY,
     1,
     false,
     {{KEY, 1}, {SWORD, 1}}},
    {"AFullInventoryRefusesEvenAToolSwap",
     2,
     {{KEY, 1}, {SWORD, 1}},
     ItemIds::LANTERN,
     1,
     false,
     {{KEY, 1}, {SWORD, 1}}},
    {"AHeartNeverEntersTheInventory", 2, {}, ItemIds::HEART, 1, false, {}},
    {"ASecondToolReplacesTheFirst", 2, {{SWORD, 1}}, ItemIds::LANTERN, 1, true, {{LANTERN, 1}}},
    {"TheSameToolAgainIsASwap", 2, {{SWORD, 1}}, ItemIds::SWORD, 1, true, {{SWORD, 1}}},
    {"KindsKeepTheOrderTheyWereTaken",
     3,
     {{SWORD, 1}, {KEY, 1}},
     ItemIds::LANTERN,
     1,
     true,
     {{KEY, 1}, {LANTERN, 1}}},
};

class AddItem : public ItemsFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddItem, FollowsTheLimitsInOrder) {
    const AddCase& row = GetParam();
    Carry(row.carried, row.inventorySize);
    // After Carry, which sends a collected event for what it adds.
    const std::size_t sentBefore = Sent().size();

    EXPECT_EQ(Inventory().AddItem(Definition(row.added), row.amount), row.accepted);

    EXPECT_EQ(Contents(), row.after);
    // One report for each accepted add, whatever the amount: five keys at once still send one.
    EXPECT_EQ(SentNamed("ev_item_collected", sentBefore).size(), row.accepted ? 1u : 0u);
    // Logged on entry, so refused adds leave this line as well.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Trying to add " + std::string(row.added) +
                                                           " amount " + std::to_string(row.amount)));
}

INSTANTIATE_TEST_SUITE_P(Inventory, AddItem, ::testing::ValuesIn(ADD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using PlayerInventory = ItemsFixture;

TEST_F(PlayerInventory, AGivenUpToolLiesInTheRoomOneFrameLaterAndEachChangeIsSavedAFrameLater) {
    Carry({{SWORD, 1}}, 2);
    // Lets the save owed for the carried crossbow happen now, so it is not counted with the two
    // below.
    Frames(1);
    const int savesBefore = Saves();

    ASSERT_TRUE(Inventory().AddItem(Definition(ItemIds::LANTERN), 1));
    EXPECT_FALSE(Start().IsItemHere());
    // Right after the swap neither the dropped tool nor a save is there yet; both wait for the
    // next frame.
    EXPECT_EQ(Saves(), savesBefore);

    Frames(1);
    ASSERT_TRUE(Start().IsItemHere());
    // Compares addresses: the pickup in the room refers to the shared definition, not to a copy of
    // it.
    EXPECT_EQ(Start().item->Item(), Definition(ItemIds::SWORD).get());
    EXPECT_EQ(engine.FindObjectByPath("Room_0_0/Point.Item/Item.Sword"), &Start().item->GetObject());
    // One for the crossbow leaving, one for the lantern arriving.
    EXPECT_EQ(Saves(), savesBefore + 2);
    EXPECT_EQ(Contents(), (Carried{{LANTERN, 1}}));
}

TEST_F(PlayerInventory, ChangesAreAnnouncedWithTheCountAfterThemAndReportedByAssetName) {
    std::vector<std::string> announced;
    GameEventsManager& events = *GameEventsManager::Instance();
    // The count is the stack after the change, so removing the single crossbow announces 0.
    events.OnItemAddedToInventory.Add([&](BaseItem& item, int count) {
        announced.push_back("added " + item.Id() + " " + std::to_string(count));
    });
    events.OnItemRemovedFromInventory.Add([&](BaseItem& item, int count) {
        announced.push_back("removed " + item.Id() + " " + std::to_string(count));
    });
    const auto crossbow = Definition(ItemIds::SWORD);
    const std::size_t sentBefore = Sent().size();

    ASSERT_TRUE(Inventory().AddItem(crossbow, 1));
    Inventory().RemoveItem(*crossbow, 1);
    // Not carried any more: nothing to remove, nothing to announce.
    Inventory().RemoveItem(*crossbow, 1);

    EXPECT_EQ(announced, (std::vector<std::string>{"added Item.Sword 1", "removed Item.Sword 0"}));
    EXPECT_TRUE(Inventory().Items().empty());
    EXPECT_FALSE(Inventory().HasItem(ItemIds::SWORD));
    // The report names the item "Crossbow" while its id is Item.Sword, and the removals add no
    // event of this name.
    EXPECT_EQ(SentNamed("ev_item_collected", sentBefore),
              (std::vector<AnalyticsManager::Params>{{{"level", LevelName()}, {"item", "Crossbow"}}}));
}

TEST_F(PlayerInventory, AddingByIdFindsTheDefinitionThroughThePickupTemplates) {
    EXPECT_TRUE(Inventory().AddItem(ItemIds::KEY, 2));
    // The same object that the content lookup returns, so adding by id and adding by definition
    // end in one stack.
    EXPECT_EQ(Inventory().GetItem(ItemIds::KEY), Definition(ItemIds::KEY).get());
    EXPECT_EQ(Inventory().GetStackOfItem(ItemIds::KEY), 2);

    // An unknown id is an ordinary refusal: false, an error in the log that names the id, and
    // unchanged contents.
    EXPECT_FALSE(Inventory().AddItem("Item.Anvil", 1));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Item.Anvil"));
    EXPECT_EQ(Contents(), (Carried{{KEY, 2}}));
}

TEST_F(PlayerInventory, TheLevelsLastEventsCountTheCarriedToolAndKeys) {
    Carry({{std::string(ItemIds::TELEPORT), 1}, {KEY, 2}}, 2);
    const std::size_t sentBefore = Sent().size();

    // Before the game over, so that the last report counts the star as "1".
    Gameplay().AddStar();
    Gameplay().ChangeState(GameplayState::GameOver);

    const auto treasure = SentNamed("ev_treasure_collected", sentBefore);
    ASSERT_EQ(treasure.size(), 1u);
    EXPECT_EQ(treasure[0].back(), (std::pair<std::string, std::string>{"keys", "2"}));
    const auto gameOver = SentNamed("ev_level_gameOver", sentBefore);
    ASSERT_EQ(gameOver.size(), 1u);
    // "item" is the carried tool, not the keys, which have a pair of their own at the end.
    EXPECT_EQ(gameOver[0], (AnalyticsManager::Params{{"level", LevelName()},
                                                     {"stars", "1"},
                                                     {"hp", "3"},
                                                     {"enemiesLeft", "1"},
                                                     {"enemiesDefeated", "0"},
                                                     {"item", "Item.Teleport"},
                                                     {"keys", "2"}}));
}

} // namespace
} // namespace ItemsTest
