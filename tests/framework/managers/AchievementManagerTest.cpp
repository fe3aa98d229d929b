/*
 * Checks how achievement records gain progress, are ordered, loaded, merged, saved and claimed.
 * Published events reach the attached manager through the event manager; it fetches the records
 * through static accessors that the fixture points at the live save, so tests fill that list and
 * read the results from the same place. Definitions come from content files and decide which
 * records exist, while progress is carried over from the save. Claiming builds on this: the prize
 * is paid into the currencies and the save is written at once.
 */
#include "MetaFixture.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/DeveloperOptions.h"
#include "framework/saves/FileSerializer.h"
#include "framework/saves/SaveSystem.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>

namespace MetaTest {
namespace {

using Vog::Managers::GameplayEvent;
using Vog::Managers::MetaEvent;
using Vog::Saves::AchievementInterpreterType;
using Vog::Saves::AchievementSaveObject;
using Vog::Saves::GameplayEventType;
using Vog::Saves::MetaEventType;
using Conditions = std::vector<std::pair<std::string, std::string>>;
using MetaData = std::map<std::string, std::string>;

// Splits the condition pairs into two parallel lists, so the name and the value of a condition
// share an index. Name and description are derived from the id, as in "ach4" and "does 4", and the
// log and console expectations further down rely on these texts.
AchievementSaveObject Record(int id, AchievementInterpreterType type, int desiredCount, MetaEventType wanted,
                             const Conditions& conditions = {}) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const auto& [name, value] : conditions) {
        names.push_back(name);
        values.push_back(value);
    }
    return {id,     type, "ach" + std::to_string(id), "does " + std::to_string(id), Vog::Saves::AchievementQuality::bronze,
            false,  desiredCount, wanted, {}, {}, names, values};
}

// Wants any meta event and has no conditions, so a single event heard by a manager would add 1.
// Tests of ordering, merging and loading use it to set progress directly, without publishing. Mind
// the order of the arguments: the target comes before the collected amount.
AchievementSaveObject Progress(int id, int desiredCount, int collected, bool claimed = false, std::int64_t claimedTime = -1) {
    AchievementSaveObject record = Record(id, AchievementInterpreterType::counting, desiredCount, MetaEventType::Any);
    record.collected = collected;
    record.claimed = claimed;
    record.claimedTime = claimedTime;
    return record;
}

class Achievements : public MetaFixture {
protected:
    Achievements() {
        // The accessors are static and capture this fixture. They return the address of the live
        // list, so a test may replace the records after the manager has been attached and the next
        // event works on the new ones.
        AchievementManager::GetAchievements = [this] { return &saves.AchievementsSave().achievementSaveObjects; };
        AchievementManager::Save = [this] { return &saves.AchievementsSave(); };
    }
    // The next suite finds the content where the save suites leave it.
    ~Achievements() override { Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR); }

    AchievementManager::Records& Records() { return saves.AchievementsSave().achievementSaveObjects; }
    AchievementManager& Attach() { return root.AddComponent<AchievementManager>(); }
    // Goes through the event manager instead of calling the achievement manager, so an event
    // counts only while an attached manager is listening.
    static void Publish(MetaEventType type, const MetaData& data) {
        EventManager::TriggerEvent(MetaEvent::EVENT_NAME, MetaEvent(type, data));
    }
    static void Publish(GameplayEventType type) {
        EventManager::TriggerEvent(GameplayEvent::EVENT_NAME, GameplayEvent(type, {}));
    }
    std::vector<int> Collected() {
        std::vector<int> collected;
        for (const AchievementSaveObject& record : Records()) {
            collected.push_back(record.collected);
        }
        return collected;
    }

    // A content folder of the test's own, with the source content's keys and the given definitions.
    void UseContent(const std::vector<std::pair<std::string, std::string>>& files) {
        // The folder must not hold a copy of the keys yet, since copy_file fails on an existing
        // target. The content root is switched last, once the files are in place, and the
        // fixture's destructor puts it back.
        const std::filesystem::path content = dataDirectory / "content";
        std::filesystem::create_directories(content / "config");
        std::filesystem::create_directories(content / "Achievements");
        std::filesystem::copy_file(std::filesystem::path(GLOOMHALL_CONTENT_DIR) / "config/saveKeys.json",
                                   content / "config/saveKeys.json");
        for (const auto& [name, text] : files) {
            ASSERT_TRUE(Platform::Files::WriteAtomic(content / "Achievements" / (name + ".json"), text));
        }
        Platform::Resources::SetContentRoot(content);
    }
    // Uses the game's own writer and text preparation, so the result has the form the loader
    // accepts: a first line that is checked on loading, then the JSON body.
    static std::string Definitions(const std::vector<AchievementSaveObject>& records) {
        Vog::Saves::AchievementSave save;
        save.achievementSaveObjects = records;
        return Vog::Saves::FileSerializer::PrepareText(Vog::Saves::WritePart(save).dump());
    }
};

TEST_F(Achievements, MetaEventsAdvanceCountingAndCheckValueRecordsByTheirConditions) {
    struct Row {
        const char* what;
        AchievementSaveObject record;
        MetaEventType eventType;
        MetaData data;
        int collected;
    };
    // The target of 100 is out of reach of the amounts in the table, so no row completes its
    // record and the result depends on the event type and the conditions alone.
    const auto counting = [](const Conditions& conditions, MetaEventType wanted = MetaEventType::GameFinished) {
        return Record(1, AchievementInterpreterType::counting, 100, wanted, conditions);
    };
    // Starting from 9 tells the outcomes apart: a value that is taken gives 7, an empty one gives
    // 0, and an event that is turned down leaves 9.
    const auto checkValue = [](const Conditions& conditions, int before) {
        AchievementSaveObject record =
            Record(1, AchievementInterpreterType::checkValue, 100, MetaEventType::GameFinished, conditions);
        record.collected = before;
        return record;
    };
    const MetaEventType finished = MetaEventType::GameFinished;
    // Counting records add to their progress, by 1 or by the amount that toCount names; checkValue
    // records replace it and need toCount to name a value. A condition compares text exactly, so
    // "Hard" does not meet "hard", while an empty condition passes even when the event lacks the
    // name. An unknown condition name fails even though the event carries the very same value.
    const std::vector<Row> table{
        {"an event counts 1", counting({}), finished, {}, 1},
        {"toCount event counts 1", counting({{"toCount", "event"}}), finished, {{"score", "9"}}, 1},
        {"toCount names the amount", counting({{"toCount", "score"}}), finished, {{"score", "25"}}, 25},
        {"the named amount missing", counting({{"toCount", "score"}}), finished, {}, 0},
        {"the named amount no number", counting({{"toCount", "score"}}), finished, {{"score", "lots"}}, 0},
        {"another meta event", counting({}), MetaEventType::None, {}, 0},
        {"any meta event", counting({}, MetaEventType::Any), MetaEventType::None, {}, 1},
        {"the mode matches", counting({{"mode", "hard"}}), finished, {{"mode", "hard"}}, 1},
        {"another mode", counting({{"mode", "hard"}}), finished, {{"mode", "easy"}}, 0},
        {"no mode at all", counting({{"mode", "hard"}}), finished, {}, 0},
        {"the mode differs in case", counting({{"mode", "hard"}}), finished, {{"mode", "Hard"}}, 0},
        {"an empty condition passes", counting({{"result", ""}}), finished, {}, 1},
        {"an unknown condition fails", counting({{"colour", "red"}}), finished, {{"colour", "red"}}, 0},
        {"a value replaces the progress", checkValue({{"toCount", "level"}}, 9), finished, {{"level", "7"}}, 7},
        {"an empty value is 0", checkValue({{"toCount", "level"}}, 9), finished, {{"level", ""}}, 0},
        {"a value needs toCount", checkValue({}, 9), finished, {{"level", "7"}}, 9},
        {"toCount event is no value", checkValue({{"toCount", "event"}}, 9), finished, {{"event", "7"}}, 9},
        {"a value with a failed condition", checkValue({{"toCount", "level"}, {"result", "win"}}, 9), finished,
         {{"level", "7"}, {"result", "lose"}}, 9},
        {"a value for another event", checkValue({{"toCount", "level"}}, 9), MetaEventType::None, {{"level", "7"}}, 9},
    };
    Attach();
    for (const Row& row : table) {
        // A fresh list for each row keeps the progress of one row out of the next, although the
        // same manager stays attached throughout.
        Records() = {row.record};
        Publish(row.eventType, row.data);
        EXPECT_EQ(Records()[0].collected, row.collected) << row.what;
    }
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "One of achievement's checkParam has unknown name: colour"));
}

TEST_F(Achievements, ACompletedRecordIsReportedAndNeverOfferedToTheInterpretersAgain) {
    Attach();
    Records() = {Record(4, AchievementInterpreterType::checkValue, 5, MetaEventType::Any, {{"toCount", "level"}}),
                 Record(6, AchievementInterpreterType::counting, 2, MetaEventType::Any)};
    const int requestsBefore = saves.SaveLocalRequests();
    // Level 6 reaches the target of 5 and completes record 4, while record 6 counts to 1 of 2.
    // Both records move, yet the event asks for one save, not two.
    Publish(MetaEventType::GameFinished, {{"level", "6"}});
    EXPECT_EQ(Collected(), (std::vector<int>{6, 1}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "achievement ach4 is completed"));
    EXPECT_EQ(saves.SaveLocalRequests(), requestsBefore + 1) << "a meta event that moves a record on asks for a save";

    // If record 4 were still offered to its interpreter, this lower level would pull it back from
    // 6 to 2. Record 6 completes here, so the next event finds nothing left to move.
    Publish(MetaEventType::GameFinished, {{"level", "2"}});
    EXPECT_EQ(Collected(), (std::vector<int>{6, 2})) << "a done record keeps its value";
    Publish(MetaEventType::GameFinished, {{"level", "2"}});
    EXPECT_EQ(saves.SaveLocalRequests(), requestsBefore + 2) << "an event that moves nothing asks for no save";
}

TEST_F(Achievements, GameplayEventsCountTheTypesARecordWantsWithoutASave) {
    Attach();
    AchievementSaveObject bounces = Record(1, AchievementInterpreterType::counting, 2, MetaEventType::None);
    bounces.desiredGameplayEventTypes = {GameplayEventType::BulletBounced};
    // Wants the same gameplay event as the counting record but stays at 0, because gameplay events
    // only advance counting.
    AchievementSaveObject values = Record(2, AchievementInterpreterType::checkValue, 2, MetaEventType::None);
    values.desiredGameplayEventTypes = {GameplayEventType::BulletBounced};
    Records() = {bounces, values};
    const int requestsBefore = saves.SaveLocalRequests();

    // The first type is wanted by neither record. Of the three bounces two reach the target, and
    // the third must not lift the count to 3.
    for (const GameplayEventType type : {GameplayEventType::OverdriveUsed, GameplayEventType::BulletBounced,
                                         GameplayEventType::BulletBounced, GameplayEventType::BulletBounced}) {
        Publish(type);
    }
    EXPECT_EQ(Collected(), (std::vector<int>{2, 0})) << "counted up to done, then left alone";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "achievement ach1 is completed"));
    // Unlike a meta event, a gameplay event asks for no save, not even the one that completes a
    // record.
    EXPECT_EQ(saves.SaveLocalRequests(), requestsBefore);
    EXPECT_EQ(GameplayEvent(GameplayEventType::OverdriveUsed, {}).ToString(), "type: OverdriveUsed");
}

TEST_F(Achievements, CompletionPercentageIsTheShareOfTheTargetAndWholeOnceDone) {
    struct Row {
        int collected;
        int desired;
        float percentage;
    };
    // Progress beyond the target is capped, so 5 of 4 gives 1 and not 1.25. A target of 0 counts
    // as done and gives 1 as well.
    for (const Row& row : std::vector<Row>{{0, 1, 0.0f}, {3, 4, 0.75f}, {5, 4, 1.0f}, {4, 4, 1.0f}, {0, 0, 1.0f}, {1, 2, 0.5f}}) {
        EXPECT_FLOAT_EQ(Progress(1, row.desired, row.collected).CompletionPercentage(), row.percentage)
            << row.collected << " of " << row.desired;
    }
    // Only the clamped reading stops at 4. The record is claimable because it has reached its
    // target and is unclaimed; the same progress with the claim set is not.
    const AchievementSaveObject over = Progress(1, 4, 5);
    EXPECT_EQ(over.ProgressClamped(), 4);
    EXPECT_TRUE(over.IsClaimable());
    EXPECT_FALSE(Progress(1, 4, 5, true).IsClaimable());
}

TEST_F(Achievements, TheDisplayOrderListsEveryRecordOnceClaimedOnesLastLatestFirst) {
    AchievementManager& achievements = Attach();
    // Records 2 and 5 are done and unclaimed, 1 and 4 stand at 4/5 and 2/3, and 3 is at 0. The
    // claimed ones follow by claim time, 300, 200 and 100, which gives 7, 8, 6. Records 8 and 7
    // were claimed at 0/3 and 1/3, so by progress alone they would also fit the untouched and the
    // started group.
    Records() = {Progress(8, 3, 0, true, 200), Progress(5, 1, 1),        Progress(4, 3, 2),
                 Progress(7, 3, 1, true, 300), Progress(3, 2, 0),        Progress(2, 2, 2),
                 Progress(6, 1, 1, true, 100), Progress(1, 5, 4)};
    achievements.SortAchievementIds();
    EXPECT_EQ(achievements.SortedAchievementIds, (std::vector<int>{2, 5, 1, 4, 3, 7, 8, 6}))
        << "claimable, in progress, untouched, then claimed; a claimed record not yet done only once";
    EXPECT_FALSE(achievements.AllClaimed());

    // Record 2 is unclaimed but only at 1 of 3, which does not stand in the way.
    Records() = {Progress(1, 1, 1, true), Progress(2, 3, 1)};
    EXPECT_TRUE(achievements.AllClaimed()) << "none is claimable";
}

TEST_F(Achievements, ProgressIsExportedAndMergedByTheLargerValueOrTakenAsItIs) {
    Attach();
    struct Row {
        bool mergeSave;
        int collected;
        bool claimed;
    };
    // The save holds 5 claimed and 1 unclaimed, the text 2 unclaimed and 6 claimed. Merging keeps
    // the larger values, 5 and 6, and leaves the claims as the save has them; without merging the
    // text wins in both fields, even where it lowers 5 to 2.
    for (const Row& row : std::vector<Row>{{true, 5, true}, {false, 2, false}}) {
        Records() = {Progress(3, 10, 5, true), Progress(4, 10, 1)};
        AchievementManager::AchievementsMergeFromJSON(
            R"({"achievementSaveObjects":[{"id":3,"collected":2,"claimed":false},{"id":4,"collected":6,"claimed":true}]})",
            row.mergeSave);
        EXPECT_EQ(Records()[0].collected, row.collected) << row.mergeSave;
        EXPECT_EQ(Records()[0].claimed, row.claimed) << row.mergeSave;
        EXPECT_EQ(Records()[1].collected, 6) << row.mergeSave;
        EXPECT_EQ(Records()[1].claimed, !row.mergeSave) << "merging keeps only the save's own claims";
    }
    // Empty text, blanks, broken JSON and JSON without the expected key all leave the records
    // alone. The 2 is what the last row above, the one without merging, left behind.
    for (const char* nothing : {"", "  \n\t", "not json", R"({"other":1})"}) {
        AchievementManager::AchievementsMergeFromJSON(nothing, false);
        EXPECT_EQ(Records()[0].collected, 2) << nothing;
    }

    // Record 1, unclaimed and at 0, is left out, while -1 counts as progress and is exported. Only
    // id, amount and claim are written; targets and names are not.
    Records() = {Progress(1, 3, 0), Progress(2, 3, 2, true), Progress(9, 3, -1)};
    EXPECT_EQ(AchievementManager::AchievementsSaveToJSON(),
              R"({"achievementSaveObjects":[{"id":2,"collected":2,"claimed":true},{"id":9,"collected":-1,"claimed":false}]})");
}

TEST_F(Achievements, LoadingTheDefinitionsKeepsTheProgressAlreadyMade) {
    AchievementSaveObject renamed = Progress(1, 3, 0);
    renamed.name = "{renamed}";
    UseContent({{"achievements", Definitions({renamed, Progress(2, 4, 0), Progress(5, 1, 0)})}});
    // Records are matched by id, not by position. Record 7 has no definition and is dropped,
    // record 5 has no progress and starts at 0, and the order follows the definitions. Name and
    // target come from the definition; amount, claim and claim time come from the save.
    Records() = {Progress(2, 4, 3), Progress(1, 3, 3, true, 1234), Progress(7, 1, 1)};
    AchievementManager& achievements = Attach();

    achievements.RestoreSavedState();
    ASSERT_EQ(Records().size(), 3u) << "the definitions decide which records exist";
    EXPECT_EQ(Records()[0].name, "{renamed}");
    EXPECT_EQ(Collected(), (std::vector<int>{3, 3, 0}));
    EXPECT_TRUE(Records()[0].claimed);
    EXPECT_EQ(Records()[0].claimedTime, 1234);
    EXPECT_EQ(Records()[1].desiredCount, 4);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Achievements loaded"));
    EXPECT_EQ(achievements.SortedAchievementIds, (std::vector<int>{2, 5, 1}));
}

TEST_F(Achievements, TheCurrentLocaleMayBringItsOwnDefinitionsAndUnreadableOnesChangeNothing) {
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<int> ids;
        const char* warning;
    };
    const std::string shared = Definitions({Progress(1, 1, 0)});
    // The file for en-US is preferred to the shared one, while the one for de-DE is passed over.
    // The edited file keeps its body but has its first line replaced, so the check on loading
    // turns it down. Where loading fails, the ids stay at 9, the record set before the attempt.
    const std::vector<Row> table{
        {"the locale's own", {{"achievements", shared}, {"achievements_en-US", Definitions({Progress(2, 1, 0)})}}, {2}, ""},
        {"the shared file", {{"achievements", shared}, {"achievements_de-DE", Definitions({Progress(2, 1, 0)})}}, {1}, ""},
        {"no file", {}, {9}, "Achievements not loaded"},
        {"an edited file", {{"achievements", "0000\n" + shared.substr(shared.find('\n') + 1)}}, {9},
         "Achievements/achievements corrupted"},
        {"an empty file", {{"achievements", ""}}, {9}, "Achievements/achievements is missing or empty"},
    };
    AchievementManager& achievements = Attach();
    for (const Row& row : table) {
        // UseContent copies the keys into a folder that has to be empty, and definition files of
        // the previous row must not be found by this one.
        std::filesystem::remove_all(dataDirectory / "content");
        UseContent(row.files);
        Records() = {Progress(9, 1, 1)};
        achievements.RestoreSavedState();
        std::vector<int> ids;
        for (const AchievementSaveObject& record : Records()) {
            ids.push_back(record.id);
        }
        EXPECT_EQ(ids, row.ids) << row.what;
        // The rows that load have no warning to look for. The log is not cleared between rows, so
        // the failing ones expect different texts.
        if (*row.warning) {
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, row.warning)) << row.what;
        }
    }
}

TEST_F(Achievements, ProgressGoesThroughTheRealSaveFileWithItsConditions) {
    Records() = {Record(3, AchievementInterpreterType::counting, 25, MetaEventType::GameFinished,
                        {{"result", "win"}, {"toCount", "stars"}})};
    Records()[0].prize = {{10, Vog::Managers::Currency::HardCurrency}};
    Attach();
    // The condition on the result is met and toCount names the stars, so the record advances by 3
    // towards 25.
    Publish(MetaEventType::GameFinished, {{"result", "win"}, {"stars", "3"}});
    saves.SaveLocalForce();

    // Loading into a separate object makes sure the values below come from the written save and
    // not from the records in memory. Both conditions must survive with their names and values
    // paired.
    Vog::Saves::MainSaveAbstract loaded;
    ASSERT_FALSE(Vog::Saves::SaveSystem::FromStorage("", loaded));
    ASSERT_EQ(loaded.achievementsSave.achievementSaveObjects.size(), 1u);
    const AchievementSaveObject& record = loaded.achievementsSave.achievementSaveObjects[0];
    EXPECT_EQ(record.collected, 3);
    EXPECT_EQ(record.checkParams, (std::map<std::string, std::string>{{"result", "win"}, {"toCount", "stars"}}));
    EXPECT_EQ(record.prize.ToDictionaryCurrencyInt().at(Vog::Managers::Currency::HardCurrency), 10);
    EXPECT_EQ(record.desiredMetaEventType, MetaEventType::GameFinished);
}

TEST_F(Achievements, WithoutRecordsNothingIsDoneButTheEmptyIdAndAllIsClaimed) {
    // Replaces the accessors set by the fixture, which leaves the manager without any records. Id
    // 0 still counts as done, while an id that is not found does not.
    AchievementManager::UseDefaultAccessors();
    AchievementManager& achievements = Attach();
    Publish(MetaEventType::GameFinished, {});
    EXPECT_TRUE(achievements.AchievementDone(0));
    EXPECT_FALSE(achievements.AchievementDone(1));
    EXPECT_TRUE(achievements.AllClaimed());
    EXPECT_EQ(achievements.GetAchievementById(1), nullptr);
    EXPECT_EQ(AchievementManager::AchievementsSaveToJSON(), R"({"achievementSaveObjects":[]})");

    // The manager attached above sees these records without being attached again, because it asks
    // the accessor on each call.
    AchievementManager::GetAchievements = [this] { return &Records(); };
    Records() = {Progress(1, 2, 1), Progress(2, 2, 2)};
    EXPECT_FALSE(achievements.AchievementDone(1));
    EXPECT_TRUE(achievements.AchievementDone(2));
    achievements.LogAchievements();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info,
                             "Achievements (2):\nid: 1\tdescription: does 1\tcollected: 1/2\nid: 2\tdescription: does 2\tcollected: 2/2\n"));
}

TEST_F(Achievements, AManagerGoneHearsNoMoreEvents) {
    Records() = {Progress(1, 5, 0)};
    // On an object of its own: the save manager stays.
    AchievementManager& achievements = Platform::CreateObject("Achievements").AddComponent<AchievementManager>();
    Platform::Destroy(achievements.GetObject());
    // Gives the engine a frame to carry out the destruction before the event is published. The
    // record wants any meta event, so a listener left behind would raise it to 1.
    engine.Step();
    Publish(MetaEventType::GameFinished, {});
    EXPECT_EQ(Collected(), (std::vector<int>{0}));
}

// Claiming: a done record's prize goes into the currencies, once, and the claim reaches the file.
class AchievementClaims : public Achievements {
protected:
    static constexpr std::int64_t NOW = 1'700'000'000;

    AchievementClaims() {
        // A fixed clock without an offset makes the claim time exactly NOW, so it can be compared
        // for equality.
        engine.GetClock().wallClock = [] { return std::chrono::system_clock::from_time_t(NOW); };
        engine.GetClock().utcOffsetSeconds = 0;
        // One record for each situation: 1 and 4 can be claimed, 2 is at 1 of 3, and 3 was claimed
        // long before NOW. The two claimable ones carry prizes in different currencies, so a
        // balance shows which of them was paid.
        Records() = {Progress(1, 1, 1), Progress(2, 3, 1), Progress(3, 1, 1, true, 5), Progress(4, 2, 2)};
        Records()[0].prize = {{10, Vog::Managers::Currency::SoftCurrency},
                              {2, Vog::Managers::Currency::HardCurrency}};
        Records()[3].prize = {{1, Vog::Managers::Currency::SCBooster}};
    }

    // Keyed by currency name, so the comparisons do not depend on the order in which the balances
    // are saved.
    std::map<std::string, int> Balances() const {
        std::map<std::string, int> balances;
        for (const auto& [id, value] : SavedBalances()) {
            balances[id] = value;
        }
        return balances;
    }

    // Member initialisers run before the constructor body, so the currencies are attached before
    // the prizes are set up.
    CurrencyManager& currencies = root.AddComponent<CurrencyManager>();
};

TEST_F(AchievementClaims, ADoneRecordPaysItsPrizeIsClaimedNowAndTheFileHasIt) {
    AchievementManager& achievements = Attach();
    // Taken after attaching, so that only writes caused by the claim are counted.
    const int writes = saves.Writes();
    EXPECT_EQ(achievements.Claim(1), AchievementManager::ClaimResult::Claimed);

    // The balances start at 0, 10 and 1. The prize adds 10 and 2 to the first two and leaves the
    // booster as it was.
    EXPECT_EQ(Balances(),
              (std::map<std::string, int>{{"SoftCurrency", 10}, {"HardCurrency", 12}, {"SCBooster", 1}}));
    EXPECT_TRUE(Records()[0].claimed);
    EXPECT_EQ(Records()[0].claimedTime, NOW);
    EXPECT_EQ(saves.Writes(), writes + 1) << "a prize paid is written at once";
    EXPECT_FALSE(achievements.AllClaimed()) << "record 4 is still to claim";
    // The latest claim leads the claimed group at the end.
    EXPECT_EQ(achievements.SortedAchievementIds, (std::vector<int>{4, 2, 1, 3}));

    Vog::Saves::MainSaveAbstract loaded;
    ASSERT_FALSE(Vog::Saves::SaveSystem::FromStorage("", loaded));
    EXPECT_TRUE(loaded.achievementsSave.achievementSaveObjects[0].claimed);
    EXPECT_EQ(loaded.achievementsSave.achievementSaveObjects[0].claimedTime, NOW);
    // Stops the test before it indexes a list that is too short. The first two entries are the
    // balances just paid into, 0 + 10 and 10 + 2.
    ASSERT_GE(loaded.currencySave.currency.size(), 2u);
    EXPECT_EQ(loaded.currencySave.currency[0]->value, 10);
    EXPECT_EQ(loaded.currencySave.currency[1]->value, 12);
}

TEST_F(AchievementClaims, WhatCannotBeClaimedChangesNothing) {
    struct Row {
        int id;
        AchievementManager::ClaimResult result;
    };
    AchievementManager& achievements = Attach();
    const int writes = saves.Writes();
    // Each refusal has its own result: target not reached, claimed earlier, and no record with
    // that id.
    for (const Row& row : {Row{2, AchievementManager::ClaimResult::NotDone},
                           Row{3, AchievementManager::ClaimResult::AlreadyClaimed},
                           Row{9, AchievementManager::ClaimResult::NoSuchAchievement}}) {
        EXPECT_EQ(achievements.Claim(row.id), row.result) << "id " << row.id;
    }
    EXPECT_EQ(achievements.Claim(4), AchievementManager::ClaimResult::Claimed);
    EXPECT_EQ(achievements.Claim(4), AchievementManager::ClaimResult::AlreadyClaimed)
        << "a prize is paid once";
    // Compared with the starting balances only the booster has grown, from 1 to 2, and by a single
    // prize although record 4 was claimed twice. The five calls together cause one write, so
    // refusals do not touch the file.
    EXPECT_EQ(Balances(),
              (std::map<std::string, int>{{"SoftCurrency", 0}, {"HardCurrency", 10}, {"SCBooster", 2}}));
    EXPECT_FALSE(Records()[1].claimed);
    EXPECT_EQ(Records()[2].claimedTime, 5);
    EXPECT_EQ(saves.Writes(), writes + 1);
}

TEST_F(AchievementClaims, TheConsoleListsTheRecordsWithClaimLinksAndClaimsByTheTypedId) {
    Vog::Managers::DeveloperOptions::SetEnabled(true);
    auto& console = root.AddComponent<Vog::Managers::ConsoleManager>();
    Attach();
    // Developer options are on only while the console and the manager are attached. The commands
    // entered from here on still have to answer.
    Vog::Managers::DeveloperOptions::SetEnabled(false);

    ASSERT_TRUE(console.EnterCommand("achievements", true));
    // The link carries the command that claims this record, the same line a user could type.
    const std::string claimOne =
        "<color=\"yellow\"><u><link=\"achievement-claim 1\">claim</link></u></color>";
    const std::string claimFour =
        "<color=\"yellow\"><u><link=\"achievement-claim 4\">claim</link></u></color>";
    // The list follows the display order: 1 and 4 can be claimed and come first with their links,
    // 2 is unfinished and has none, and 3 closes the list marked as claimed.
    EXPECT_EQ(console.LastReply(), "Achievements (4):\n1: ach1 1/1 " + claimOne + "\n4: ach4 2/2 " +
                                       claimFour + "\n2: ach2 1/3\n3: ach3 1/1 claimed");

    // The order of the lines matters, since the second is refused only because the first has paid.
    // The command is also accepted with an underscore. The id must be a number as a whole, so "1x"
    // is not read as 1, and a missing id is reported as an empty one.
    const std::vector<std::pair<std::string, std::string>> table{
        {"achievement-claim 1",
         "Achievement 1 claimed: CurrenciesValuesSet [SoftCurrency: 10, HardCurrency: 2, ]"},
        {"achievement-claim 1", "Achievement 1 is already claimed."},
        {"achievement_claim 2", "Achievement 2 is not done yet."},
        {"achievement-claim 7", "There is no achievement 7."},
        {"achievement-claim 1x", "Tried to claim achievement \"1x\", but it is not an achievement id."},
        {"achievement-claim", "Tried to claim achievement \"\", but it is not an achievement id."},
    };
    for (const auto& [line, reply] : table) {
        ASSERT_TRUE(console.EnterCommand(line, true)) << line;
        EXPECT_EQ(console.LastReply(), reply) << line;
    }
    // Still 10 after the repeated claim, so the prize was paid once.
    EXPECT_EQ(Balances().at("SoftCurrency"), 10);
}

} // namespace
} // namespace MetaTest
