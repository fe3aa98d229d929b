/*
 * Checks the values that analytics reports about the player. The first test feeds records straight
 * into a LevelsSave and checks its two counts; the others boot the game, change its managers and
 * read the result by name as text through AnalyticsParams. The last one also reads the written
 * event log, to prove that the device id stays out of it.
 */
#include "game/startup/AnalyticsParams.h"

#include "framework/managers/CurrencyManager.h"
#include "framework/managers/SettingsManager.h"
#include "game/saves/LevelsSave.h"
#include "game/turn/BootedGame.h"

#include <fstream>
#include <sstream>

namespace {

TEST(LevelResultsCountTest, CountsCompletedLevelsAndSumsTheBestStars) {
    struct Case {
        std::string name;
        std::vector<LevelSaveData> records;
        int completed;
        int stars;
    };
    // For the third row, a and c are completed, which gives 2, and the stars are 3 + 1 + 0 = 4. In
    // the fourth, a is completed in one entry and has 3 stars in the other, so it counts once with
    // 3.
    const std::vector<Case> cases{
        {"no results", {}, 0, 0},
        {"abandoned levels count stars only", {{"a", 2, false}, {"b", 1, false}}, 0, 3},
        {"completed and not", {{"a", 3, true}, {"b", 1, false}, {"c", 0, true}}, 2, 4},
        // A save written by hand may list a level twice; it counts once, with its best.
        {"a level listed twice", {{"a", 1, true}, {"a", 3, false}}, 1, 3},
        {"a negative count takes nothing away", {{"a", -5, true}, {"b", 2, true}}, 2, 2},
    };
    for (const Case& c : cases) {
        LevelsSave save;
        save.levelSaves = c.records;
        EXPECT_EQ(save.CompletedLevelsCount(), c.completed) << c.name;
        EXPECT_EQ(save.BestStarsSum(), c.stars) << c.name;
    }
}

class AnalyticsParamsTest : public BootedGameTest::BootedGame {
protected:
    static std::string Value(std::string_view name) { return AnalyticsParams::GetCurrentValue(name); }
};

TEST_F(AnalyticsParamsTest, LevelsCompletedAndStarsCollectedFollowTheLevelResults) {
    EXPECT_EQ(Value("levelsCompleted"), "0");
    EXPECT_EQ(Value("starsCollected"), "0");
    // The second result for the same level completes it but must not lower its best from 2 to 1.
    // Two levels are then completed, and the stars are 2 + 3 + 1 = 6, with the unfinished third
    // level included.
    Levels().UpdateLevelProgress(2, "ch_0_lvl_0", false);
    Levels().UpdateLevelProgress(1, "ch_0_lvl_0", true);
    Levels().UpdateLevelProgress(3, "ch_0_lvl_1", true);
    Levels().UpdateLevelProgress(1, "ch_0_lvl_2", false);
    EXPECT_EQ(Value("levelsCompleted"), "2");
    EXPECT_EQ(Value("starsCollected"), "6");
}

TEST_F(AnalyticsParamsTest, SettingsFlagsAndDayAreText) {
    // Flags are written as "True" and "False" with a capital letter, and an unknown name gives an
    // empty text instead of an error.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"isMusicEnabled", "True"}, {"isSoundsEnabled", "True"}, {"day", "0"}, {"noSuchParameter", ""}};
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(Value(name), value) << name;
    }
    Vog::Managers::SettingsManager::Instance()->SetMusic(false);
    EXPECT_EQ(Value("isMusicEnabled"), "False");
}

TEST_F(AnalyticsParamsTest, CurrenciesAreTheCurrentBalances) {
    using Vog::Managers::Currency;
    Vog::Managers::CurrencyManager& currencies = *Vog::Managers::CurrencyManager::Instance();
    currencies.CurrencySet(Currency::SoftCurrency, 250);
    // A negative balance must be reported as it is, not raised to zero.
    currencies.CurrencySet(Currency::HardCurrency, -3);
    EXPECT_EQ(Value("softCurrency"), "250");
    EXPECT_EQ(Value("hardCurrency"), "-3");
}

TEST_F(AnalyticsParamsTest, TheDeviceIdIsKeptButNeverWrittenToTheAnalyticsLog) {
    const std::string id = Value("deviceID");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Value("deviceID"), id);

    Vog::Managers::AnalyticsManager::Instance()->LogEvent("ev_game_start");
    std::ifstream file(dataDirectory / "analytics.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    // Proves first that the event reached the file; an empty log would pass the two checks below
    // without meaning anything.
    ASSERT_NE(text.str().find("\"event\":\"ev_game_start\""), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("deviceID"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find(id), std::string::npos) << text.str();
}

} // namespace
