/*
 * Checks how game data is built from JSON: good members fill the lists, scene records and template
 * tuning, while a bad one is logged as an error under its path and leaves the default in place.
 * The tests that pass inline JSON to GameData::Read open a LogCapture first, so the returned
 * object and the logged lines can be checked together. The last three tests work on the content
 * directory instead and must set the content root before anything is loaded. They hold the shipped
 * files to the same rules and also check the translated texts.
 */
#include "game/GameData.h"

#include "framework/managers/I18n.h"
#include "game/items/BaseItem.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Platform::Json;
using Platform::LogLevel;

TEST(GameData, ReadsItsListsScenesAndTuning) {
    // Opened before the read, so that whatever reading logs is there for the error count at the
    // end.
    Platform::LogCapture log;
    const GameData data = GameData::Read(Json::parse(R"({
        "player": "Hero",
        "flavourTextsSafe": ["{a}", "{b}"],
        "scenes": [{"Scene_": "GameplayScene", "SceneName": "Dungeon"},
                   {"Scene_": "GameplayScene", "SceneName": "Second"}],
        "templates": {"Hero": {"maxHealth": 5}}
    })"),
                                         "GameData");
    EXPECT_EQ(data.Player(), "Hero");
    ASSERT_NE(data.GetScene(GameData::Scenes::GameplayScene), nullptr);
    // The first record of a scene wins.
    EXPECT_EQ(data.GetScene(GameData::Scenes::GameplayScene)->SceneName, "Dungeon");
    // The JSON has no record for this scene, so the lookup gives null. A missing scene is not an
    // error in itself, as the count below confirms.
    EXPECT_EQ(data.GetScene(GameData::Scenes::MainManager), nullptr);
    EXPECT_EQ(data.TuningOf("Hero"), Json::parse(R"({"maxHealth": 5})"));
    // An unknown template gives an empty object, not null, so callers can look up keys without a
    // test for existence.
    EXPECT_EQ(data.TuningOf("Nobody"), Json::object());
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

TEST(GameData, PicksEveryTextOfAListAndNothingFromAnEmptyOne) {
    // The fixed seed makes the draws repeatable. If the three texts are equally likely, 200 draws
    // miss a given one with a chance of (2/3)^200, so a text that is absent from the set points to
    // a wrong index range.
    Platform::Random::Seed(7);
    GameData data;
    data.flavourTextsDanger = {"{one}", "{two}", "{three}"};
    std::set<std::string> seen;
    for (int draw = 0; draw < 200; ++draw) {
        seen.insert(data.GetRandomDangerText());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"{one}", "{two}", "{three}"}));
    // Nothing filled these two lists, so there is no index to draw. The result is an empty string
    // where an unguarded pick would read outside the list.
    EXPECT_EQ(data.GetRandomSafeText(), "");
    EXPECT_EQ(data.GetRandomEnemy(), "");
}

// One document with a single faulty member, and the path its error must name. An entry of a list
// is named with its index, as in scenes[0].
struct BadMember {
    const char* json;
    const char* field;
};

class GameDataProblems : public ::testing::TestWithParam<BadMember> {};

TEST_P(GameDataProblems, NameTheFieldAndKeepTheRest) {
    Platform::LogCapture log;
    const GameData data = GameData::Read(Json::parse(GetParam().json), "GameData");
    // The colon after the field pins the end of the path: an error reported for a member inside
    // scenes[0] would not match "GameData: scenes[0]:".
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("GameData: ") + GetParam().field + ":"));
    // "Player" is the default name. Three of the documents give no name and one gives a number, so
    // this shows both that the number was not taken and that faults elsewhere leave the name
    // alone.
    EXPECT_EQ(data.Player(), "Player");
}

INSTANTIATE_TEST_SUITE_P(GameData, GameDataProblems,
                         ::testing::Values(BadMember{R"({"player": 3})", "player"},
                                           BadMember{R"({"flavourTextsSafe": "one"})", "flavourTextsSafe"},
                                           BadMember{R"({"scenes": [{"Scene_": "Attic", "SceneName": "x"}]})",
                                                     "scenes[0]"},
                                           BadMember{R"({"templates": []})", "templates"}));

// The tuning of the player, a monster and the chest, each value at a limit the game cannot play with.
struct TuningCase {
    const char* name;
    const char* templateName;
    const char* tuning;
    const char* problem; // empty: accepted as it stands
};

// Each row tunes one template. An empty problem means the tuning must come back unchanged, and any
// other text is the error expected for the value that gets dropped.
class TemplateTuning : public ::testing::TestWithParam<TuningCase> {};

TEST_P(TemplateTuning, OutOfRangeValuesAreReportedAndDroppedSoTheTemplateKeepsItsOwn) {
    const TuningCase& row = GetParam();
    Platform::LogCapture log;
    const Json tuning = Json::parse(row.tuning);
    Json json = Json::parse(R"({"player": "Player", "enemies": ["Monster"], "treasure": "Pickup.Treasure"})");
    // The base document makes Player the player, Monster an enemy and Pickup.Treasure the
    // treasure, which are the three names the rows tune.
    json["templates"][row.templateName] = tuning;
    // The item definitions are passed in because keyItemId is checked against their ids: Item.Key
    // is defined here and Item.Skeleton is not.
    const GameData data = GameData::Read(
        json, "GameData",
        ItemDatabase::Read(Json::parse(R"({"Key": {"id": "Item.Key", "class": "ItemKey"}})"), "items"));
    // Only the first key is looked at later, so a row that expects an error should hold a single
    // value. Accepted rows can hold several because they are compared whole.
    const std::string key = tuning.begin().key();
    if (std::string(row.problem).empty()) {
        EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
        EXPECT_EQ(data.TuningOf(row.templateName), tuning);
        return;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, row.problem)) << row.problem;
    // A rejected value is removed, not clamped: a maxHealth of 0 does not come back as 1. The key
    // has to be absent for the template's own value to stay in force.
    EXPECT_FALSE(data.TuningOf(row.templateName).contains(key));
}

// The two extremes, -2147483648 and 2147483647, still fit a 32-bit int, so those rows are turned
// down for their range and not for their type. The row with "one" covers the wrong type, and its
// message therefore quotes no value.
INSTANTIATE_TEST_SUITE_P(
    GameData, TemplateTuning,
    ::testing::Values(
        TuningCase{"PlayerAsShipped", "Player", R"({"maxHealth": 3, "speed": 10, "inventorySize": 2})", ""},
        TuningCase{
            "MonsterAsShipped", "Monster",
            R"({"maxHealth": 1, "damageOnEnter": 1, "damageOnAttack": 1, "numberOfStepsToFollow": 3, "speed": 10})",
            ""},
        TuningCase{"ChestWithAKnownKey", "Pickup.Treasure", R"({"keyItemId": "Item.Key"})", ""},
        TuningCase{"PlayerWithoutHitPoints", "Player", R"({"maxHealth": 0})",
                   "GameData: templates.Player.maxHealth: expected 1 to 9999, got 0"},
        TuningCase{"PlayerHitPointsAtTheIntLimit", "Player", R"({"maxHealth": 2147483647})",
                   "GameData: templates.Player.maxHealth: expected 1 to 9999, got 2147483647"},
        TuningCase{"PlayerStandingStill", "Player", R"({"speed": 0})",
                   "GameData: templates.Player.speed: expected more than 0, got 0"},
        TuningCase{"PlayerWalkingBackwards", "Player", R"({"speed": -10})",
                   "GameData: templates.Player.speed: expected more than 0, got -10"},
        TuningCase{"PlayerWithNoPockets", "Player", R"({"inventorySize": 0})",
                   "GameData: templates.Player.inventorySize: expected 1 or more, got 0"},
        TuningCase{"MonsterHitOnEntryAtTheLowestInt", "Monster", R"({"damageOnEnter": -2147483648})",
                   "GameData: templates.Monster.damageOnEnter: expected 0 to 9999, got -2147483648"},
        TuningCase{"MonsterAttackAtTheLowestInt", "Monster", R"({"damageOnAttack": -2147483648})",
                   "GameData: templates.Monster.damageOnAttack: expected 0 to 9999, got -2147483648"},
        TuningCase{"MonsterAttackAtTheHighestInt", "Monster", R"({"damageOnAttack": 2147483647})",
                   "GameData: templates.Monster.damageOnAttack: expected 0 to 9999, got 2147483647"},
        TuningCase{"MonsterFollowingBackwards", "Monster", R"({"numberOfStepsToFollow": -1})",
                   "GameData: templates.Monster.numberOfStepsToFollow: expected 0 or more, got -1"},
        TuningCase{"MonsterStandingStill", "Monster", R"({"speed": 0})",
                   "GameData: templates.Monster.speed: expected more than 0, got 0"},
        TuningCase{"MonsterHitPointsAsText", "Monster", R"({"maxHealth": "one"})",
                   "GameData: templates.Monster.maxHealth: expected a whole number"},
        TuningCase{
            "ChestWithAnUnknownKey", "Pickup.Treasure", R"({"keyItemId": "Item.Skeleton"})",
            "GameData: templates.Pickup.Treasure.keyItemId: no item definition has the id 'Item.Skeleton'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value in the shipped file that breaks one of the reported rules fails here, before it can show
// up in play.
TEST(GameData, TheShippedFileReadsCleanAndNamesBothScenes) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    Platform::LogCapture log;
    const GameData data = GameData::Load();
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
    EXPECT_NE(data.GetScene(GameData::Scenes::MainManager), nullptr);
    EXPECT_NE(data.GetScene(GameData::Scenes::GameplayScene), nullptr);
    EXPECT_FALSE(data.LevelData().Chapters().empty());
}

TEST(GameData, TheMonsterSenseIsSilentForNoneAndCountsTheRest) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    // The sentences are looked up through I18n, so a language must be configured first. The
    // content root comes before that, since the locale folder is given as a relative path.
    Vog::Managers::I18n::Instance().Configure("Locales/", "en-US", true);
    EXPECT_EQ(GameData::GetMonsterSenseText(0), "");
    EXPECT_EQ(GameData::GetMonsterSenseText(-1), "");
    EXPECT_EQ(GameData::GetMonsterSenseText(1), "Something breathes behind 1 door.");
    EXPECT_EQ(GameData::GetMonsterSenseText(3), "Something breathes behind 3 doors.");
}

TEST(GameData, EveryTextKeyOfTheShippedContentIsTranslated) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    const auto english = Platform::Resources::LoadJson("Locales/en-US");
    // Fatal, because the loop at the end dereferences this value.
    ASSERT_TRUE(english.has_value());
    const GameData data = GameData::Load();
    // Three keys are put in by hand. The others are gathered from the loaded data, so a new
    // flavour text, level or item is covered without a change to this test.
    std::vector<std::string> keys{"{monsterSense}", "{monsterSenseMultiple}", "{treasureNoKey}"};
    // The loop runs over pointers, so the lists are not copied into the initializer list.
    for (const auto* list : {&data.flavourTextsSafe, &data.flavourTextsDanger, &data.flavourTextMatron,
                             &data.flavourTextMonster}) {
        keys.insert(keys.end(), list->begin(), list->end());
    }
    for (const Chapter& chapter : data.LevelData().Chapters()) {
        for (const LevelInfo& level : chapter.levels) {
            keys.push_back(level.levelNameKey);
        }
    }
    for (const auto& definition : data.itemDefinitions.All()) {
        keys.push_back(definition->Description());
    }
    // The check in this loop is not fatal, so one run reports every key that lacks a text.
    for (const std::string& key : keys) {
        EXPECT_TRUE(english->contains(key)) << key << " has no English text";
    }
}

} // namespace
