// The shipped achievement definitions: protected with the game's keys, readable, every record sound,
// and every name and description spoken by each locale.

#include "framework/saves/AchievementSave.h"
#include "framework/saves/FileSerializer.h"
#include "framework/saves/SaveKeys.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Vog::Saves::AchievementSave;
using Vog::Saves::AchievementSaveObject;

class AchievementDefinitions : public ::testing::Test {
protected:
    // The keys are forgotten once the content root is set and again at the end, so no remembered
    // keys pass between these tests and their neighbours.
    AchievementDefinitions() {
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        Vog::Saves::SaveKeys::Forget();
    }
    ~AchievementDefinitions() override { Vog::Saves::SaveKeys::Forget(); }

    // Takes the file through loading, unprotecting, parsing and filling the save. A failed step is
    // recorded and the function still returns a save, perhaps an empty one: it uses EXPECT because
    // ASSERT can only stand in a function that returns nothing.
    static AchievementSave Shipped() {
        AchievementSave save;
        const auto text = Platform::Resources::LoadText("Achievements/achievements");
        EXPECT_TRUE(text);
        const Vog::Saves::ReadResult read = Vog::Saves::FileSerializer::ReadText(text.value_or(""));
        EXPECT_EQ(read.status, Vog::Saves::ReadStatus::Ok) << "the file is in the protected form";
        const auto json = Platform::ParseJson(read.json, "achievements");
        if (json) {
            save.FromJson(*json);
            save.OnAfterDeserialize();
        }
        return save;
    }
};

TEST_F(AchievementDefinitions, EveryRecordHasAnIdOfItsOwnATargetAConditionTheGameSendsAndAPrize) {
    const AchievementSave save = Shipped();
    // With no records the loop below would pass without checking anything.
    ASSERT_FALSE(save.achievementSaveObjects.empty());
    std::set<int> ids;
    for (const AchievementSaveObject& record : save.achievementSaveObjects) {
        EXPECT_GT(record.id, 0) << "id 0 stands for no achievement";
        // Inserting reports false when the id is already in the set: ids 1, 2, 2 fail at the third
        // record.
        EXPECT_TRUE(ids.insert(record.id).second) << "id " << record.id << " twice";
        EXPECT_GE(record.desiredCount, 1) << record.id;
        // A shipped definition carries no progress: nothing collected and no prize claimed.
        EXPECT_EQ(record.collected, 0) << record.id;
        EXPECT_FALSE(record.claimed) << record.id;
        // The type is written as its name and read back, and the record passes only if that name
        // parses.
        EXPECT_TRUE(Platform::EnumNames<Vog::Saves::AchievementInterpreterType>::Parse(
            Platform::EnumNames<Vog::Saves::AchievementInterpreterType>::ToString(record.interpreterType)))
            << record.id;
        EXPECT_EQ(record.desiredMetaEventType, Vog::Saves::MetaEventType::GameFinished)
            << "the game sends only finished games";
        // Names and values are two lists matched by position, so unequal lengths would leave one
        // side without a partner.
        EXPECT_EQ(record.checkParamsNames.size(), record.checkParamsValues.size()) << record.id;
        // A condition may use these three keys only. The values of result and toCount are checked
        // as well; any value of mode passes here.
        for (const auto& [key, value] : record.checkParams) {
            EXPECT_TRUE(key == "result" || key == "mode" || key == "toCount") << record.id << ": " << key;
            if (key == "result") {
                EXPECT_TRUE(value == "win" || value == "lose") << record.id << ": " << value;
            }
            if (key == "toCount") {
                EXPECT_EQ(value, "stars") << "a finished game counts only its stars";
            }
        }
        EXPECT_FALSE(record.prize.IsEmpty()) << record.id;
    }
}

TEST_F(AchievementDefinitions, EveryNameAndDescriptionIsSpokenByEachLocale) {
    const AchievementSave save = Shipped();
    for (const char* locale : {"Locales/en-US", "Locales/de-DE"}) {
        const auto texts = Platform::Resources::LoadJson(locale);
        ASSERT_TRUE(texts) << locale;
        for (const AchievementSaveObject& record : save.achievementSaveObjects) {
            for (const std::string& key : {record.name, record.description}) {
                // The key has to be there before the lookup below, because a const object cannot
                // add a missing one. The text must also be a plain string, not a set of plural
                // forms, or reading it throws.
                ASSERT_TRUE(texts->contains(key)) << locale << " lacks " << key;
                EXPECT_FALSE((*texts)[key].get<std::string>().empty()) << locale << ": " << key;
            }
        }
    }
}

} // namespace
