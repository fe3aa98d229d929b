// The game's save records: every member written in its place and read back whole.

#include "game/saves/MainSave.h"

#include <gtest/gtest.h>

namespace {

// Checks that the save records survive the trip to JSON and back, and that reading or merging
// keeps their rules. FullSnapshot supplies a filled level-in-progress record, which the tests
// write, read into a fresh record and write again. Comparing the two outputs covers the written
// members at once, while Members pins down which keys are written and in what order.
std::vector<std::string> Members(const Platform::Json& json) {
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items()) {
        names.push_back(name);
    }
    return names;
}

// Two items lie on the cell {0, 2}, so a reader that kept one item per cell would lose one and
// fail the round trips.
ContinueSave FullSnapshot() {
    ContinueSave snapshot;
    snapshot.levelId = "ch_0_lvl_3";
    snapshot.previousRoomPosition = {1, 0};
    snapshot.currentRoomPosition = {1, 1};
    snapshot.monstersPositions = {{2, 0}, {1, 1}};
    snapshot.monsterInChasePosition = {1, 1};
    snapshot.chaseTurn = 2;
    snapshot.isInChase = true;
    snapshot.clutterPosition = {{"Clutter.Bones", {0, 1}}};
    snapshot.playerPosition = {1, 1};
    snapshot.playerHealth = 2;
    snapshot.inventoryItems = {{"Item.Treasure", 1}, {"Item.Key", 2}};
    snapshot.itemsOnMap = {{"Item.Heart", {0, 2}}, {"Item.Treasure", {0, 2}}};
    snapshot.visitedRooms = {{0, 0}, {1, 0}};
    snapshot.markedRooms = {{2, 0}};
    snapshot.questionedRooms = {{2, 1}};
    snapshot.playerMoveDirection = {0, 1};
    snapshot.SetIsPlayerMoving(true);
    snapshot.playerWillDie = true;
    return snapshot;
}

TEST(SaveRecords, TheSaveFileListsItsMembersInTheirOrder) {
    MainSave save;
    const Platform::Json json = save.ToJson();
    // Comparing vectors makes the order count as well as the names: two swapped members fail here.
    EXPECT_EQ(Members(json), (std::vector<std::string>{"gameVersion", "playerProgressSave", "currencySave",
                                                       "achievementsSave", "goldBoosterActivated",
                                                       "levelsSave", "continueSave"}));
    // A new save has the booster on, so tests that want to see this member carried over must set
    // it to false.
    EXPECT_EQ(json["goldBoosterActivated"], true);
    EXPECT_EQ(json["levelsSave"].dump(), R"({"levelSaves":[]})");
    EXPECT_EQ(Members(json["continueSave"]),
              (std::vector<std::string>{
                  "levelId", "previousRoomPosition", "currentRoomPosition", "monstersPositions",
                  "monsterInChasePosition", "chaseTurn", "isInChase", "clutterPosition", "playerPosition",
                  "playerHealth", "inventoryItems", "itemsOnMap", "visitedRooms", "markedRooms",
                  "questionedRooms", "playerMoveDirection", "isPlayerMoving", "playerWillDie"}));
}

TEST(SaveRecords, TheLevelInProgressRoundTripsWhole) {
    const ContinueSave snapshot = FullSnapshot();
    const Platform::Json json = snapshot.ToJson();
    // Positions are written as floats, so the cell {0, 1} becomes 0.0 and 1.0 in the text.
    EXPECT_EQ(json["clutterPosition"].dump(), R"([{"id":"Clutter.Bones","pos":{"x":0.0,"y":1.0}}])");
    EXPECT_EQ(json["inventoryItems"].dump(),
              R"([{"id":"Item.Treasure","count":1},{"id":"Item.Key","count":2}])");
    ContinueSave read;
    read.FromJson(json);
    // A member that ToJson left out would be absent on both sides and go unnoticed here; the key
    // list in the test above catches that case.
    EXPECT_EQ(read.ToJson(), json);
    EXPECT_TRUE(read.IsPlayerMoving());
}

TEST(SaveRecords, ClearingEmptiesTheSnapshotButTheChaseAndDeathFlags) {
    ContinueSave snapshot = FullSnapshot();
    snapshot.ClearSave();
    ContinueSave fresh;
    // ClearSave leaves these two flags as they were, and FullSnapshot set both to true, so the
    // otherwise fresh record needs them too.
    fresh.isInChase = true;
    fresh.playerWillDie = true;
    EXPECT_EQ(snapshot.ToJson(), fresh.ToJson());
}

TEST(SaveRecords, AWholeSaveRoundTripsThroughItsText) {
    MainSave save;
    save.continueSave = FullSnapshot();
    save.levelsSave.SaveLevel({"ch_0_lvl_0", 2, false});
    save.levelsSave.SaveLevel({"ch_1_lvl_0", 1, true});
    // The opposite of the default, so a reader that skipped the member would leave true and change
    // the text.
    save.goldBoosterActivated = false;
    save.playerProgressSave.sessionPreviousTimestamp = 1772323200;
    const std::string text = save.PrepareDataAsJSON();
    MainSave read;
    ASSERT_TRUE(read.DataFromJson(text));
    EXPECT_EQ(read.PrepareDataAsJSON(), text);
    EXPECT_EQ(read.levelsSave.LevelSaves(),
              (std::vector<LevelSaveData>{{"ch_0_lvl_0", 2, false}, {"ch_1_lvl_0", 1, true}}));
}

TEST(SaveRecords, ResultsMergeAndAnEditedFileCannotDuplicateALevel) {
    LevelsSave results;
    results.SaveLevel({"ch_0_lvl_0", 2, false});
    results.SaveLevel({"ch_0_lvl_0", 1, true});
    // The better value of each field wins: stars 2 and 1 give 2, completed false and true give
    // true.
    EXPECT_EQ(results.TryGetLevelSave("ch_0_lvl_0"), (LevelSaveData{"ch_0_lvl_0", 2, true}));
    EXPECT_FALSE(results.IsLevelSaveExists("ch_0_lvl_1"));
    LevelsSave read;
    read.FromJson(Platform::Json::parse(R"({"levelSaves":[{"levelID":"a","stars":1},{"levelID":"a","stars":3},
        {"stars":9},{"levelID":"b","isCompletedOnce":true}]})"));
    // The two entries for "a" merge to 3 stars, the entry without a levelID is dropped, and absent
    // fields read as 0 stars and not completed.
    EXPECT_EQ(read.LevelSaves(), (std::vector<LevelSaveData>{{"a", 3, false}, {"b", 0, true}}));
}

} // namespace
