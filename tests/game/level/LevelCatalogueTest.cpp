// The catalogue gives every level an id from its place and finds it again; broken entries are left out
// without moving the ids of the others, since saved results are keyed by those ids.

#include "game/level/LevelCatalogue.h"

#include "game/level/LevelTemplate.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>

namespace {

using Platform::Json;
using Platform::LogCapture;
using Platform::LogLevel;

// An id is built from the chapter's index and the level's index within it, both counted from zero:
// "b", second in the first chapter, is ch_0_lvl_1, and "c", first in the second, is ch_1_lvl_0.
TEST(LevelCatalogueTest, IdsFollowChapterAndPlace) {
    const auto catalogue = LevelsInformation::Read(Json::parse(R"({"chapters": [
        {"levels": [{"level": "a", "isStartingLevel": true, "treasuresCount": 1}, {"level": "b"}]},
        {"levels": [{"level": "c", "levelNameKey": "{name}", "treasuresCount": 3}]}]})"),
                                                   "GameData");
    ASSERT_EQ(catalogue.Chapters().size(), 2u);
    // A chapter without a name of its own is named after its index.
    EXPECT_EQ(catalogue.Chapters()[1].name, "chapter_1");
    const auto found = catalogue.TryGetLevelByID("ch_1_lvl_0");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (LevelInfo{"ch_1_lvl_0", "{name}", "c", false, 3}));
    EXPECT_EQ(catalogue.TryGetLevelByID("ch_0_lvl_1")->level, "b");
    // An id past the last chapter finds nothing rather than failing.
    EXPECT_FALSE(catalogue.TryGetLevelByID("ch_2_lvl_0"));
    EXPECT_FALSE(catalogue.TryGetLevelByID(""));
}

TEST(LevelCatalogueTest, BrokenEntryIsLeftOutWithoutShiftingItsNeighbours) {
    LogCapture log;
    const auto catalogue = LevelsInformation::Read(Json::parse(R"({"chapters": [{"levels": [
        {"level": "a"}, {"level": "b", "treasuresCount": "many"}, {"treasuresCount": 1}, {"level": "d"},
        {"level": "e", "treasuresCount": -2147483648}]}]})"),
                                                   "GameData");
    // Entries 1, 2 and 4 are refused, leaving "a" and "d". The list closes up, so "d" is now at
    // index 1, yet its id still carries its authored index, 3.
    const auto& levels = catalogue.Chapters().at(0).levels;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(catalogue.TryGetLevelByID("ch_0_lvl_3")->level, "d");
    EXPECT_FALSE(catalogue.TryGetLevelByID("ch_0_lvl_4"));
    // The lowest int is a whole number, so it passes the check of kind and is refused by the
    // range; "many" already fails on its kind.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "GameData: chapters[0].levels[4].treasuresCount: expected 0 or more, got -2147483648"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameData: chapters[0].levels[1].treasuresCount: expected a whole number"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "GameData: chapters[0].levels[2].level: names no level template"));
}

// Content without chapters still gives a usable catalogue with nothing in it, and the error in the
// log tells it apart from a list left empty on purpose.
TEST(LevelCatalogueTest, MissingChaptersIsAnEmptyCatalogue) {
    LogCapture log;
    EXPECT_TRUE(LevelsInformation::Read(Json::object(), "GameData").Chapters().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameData: chapters: expected a list of chapters"));
}

TEST(LevelCatalogueTest, ShippedCatalogueNamesLevelsThatLoad) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    // Capturing starts before the first read, so the final count covers the catalogue and every
    // template it names.
    LogCapture log;
    const auto gameData = Platform::Resources::LoadJson("GameData");
    ASSERT_TRUE(gameData);
    const auto catalogue = LevelsInformation::Read(gameData->at("levelData"), "GameData");
    ASSERT_FALSE(catalogue.Chapters().empty());
    EXPECT_TRUE(catalogue.Chapters()[0].levels.at(0).isStartingLevel);
    for (const Chapter& chapter : catalogue.Chapters()) {
        for (const LevelInfo& level : chapter.levels) {
            EXPECT_TRUE(LevelTemplate::Load(level.level)) << level.levelID;
        }
    }
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

} // namespace
