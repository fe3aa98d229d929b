/*
 * Exercises the reading of clip tables from JSON: what a good table yields, what a bad entry
 * costs, and what happens when the table is no array. Log output is captured while the table is
 * read, so the tests check the messages along with the boolean result and the clips that remain.
 * One bad entry makes the read report failure, yet the good clip beside it stays usable.
 */
#include "platform/animation/SkeletonClipTable.h"

#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::Json;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::PoseKind;
using Platform::SkeletonClip;
using Platform::SkeletonClipTable;

TEST(SkeletonClipTable, ReadsEveryClipWithItsPoseAndDefaults) {
    SkeletonClipTable table;
    const LogCapture log;
    ASSERT_TRUE(table.Read(Json::parse(R"([
        {"name": "Idle", "duration": 1.2, "loop": true, "pose": "bob"},
        {"name": "Damage", "duration": 0.3, "pose": "flash", "amplitude": 0.7, "color": "#FF4040"}])"),
                           "figures/player"));
    EXPECT_EQ(table.Count(), 2u);
    const SkeletonClip* idle = table.Find("Idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->duration, 1.2);
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(idle->pose, PoseKind::bob);
    // The entry gives no amplitude, so the value has to come from the default for its pose.
    EXPECT_EQ(idle->amplitude, SkeletonClip::DefaultAmplitude(PoseKind::bob));
    const SkeletonClip* damage = table.Find("Damage");
    ASSERT_TRUE(damage);
    EXPECT_FALSE(damage->loop);
    EXPECT_EQ(damage->amplitude, 0.7f);
    EXPECT_EQ(damage->color, *Platform::Color::FromHex("#FF4040"));
    // Lookup is case-sensitive: the table holds "Idle", so "idle" finds nothing.
    EXPECT_EQ(table.Find("idle"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

struct BadClipCase {
    const char* name;
    const char* entry;
    // What must follow the entry's index in the message; empty when the entry as a whole is wrong,
    // which gives "[1]:".
    const char* field;
};

class BadClip : public ::testing::TestWithParam<BadClipCase> {};

// The good clip takes index 0, so the entry under test is reported as [1]. It also supplies the
// name that SameNameTwice repeats.
TEST_P(BadClip, IsLoggedWithFileEntryAndFieldAndLeftOut) {
    const auto& param = GetParam();
    const Json table =
        Json::parse(std::string(R"([{"name": "Idle", "duration": 1, "pose": "bob"}, )") + param.entry + "]");
    SkeletonClipTable clips;
    const LogCapture log;
    EXPECT_FALSE(clips.Read(table, "figures/monster"));
    // Fatal on purpose, because the checks below index the first line. It also limits a bad entry
    // to a single message.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(std::string("figures/monster: [1]") + param.field + ":"),
              std::string::npos)
        << log.Lines()[0].text;
    // For SameNameTwice this shows that the repeated name adds no second clip.
    EXPECT_EQ(clips.Count(), 1u);
    EXPECT_TRUE(clips.Find("Idle"));
}

INSTANTIATE_TEST_SUITE_P(
    SkeletonClipTable, BadClip,
    ::testing::Values(
        BadClipCase{"NotAnObject", R"("Attack")", ""},
        BadClipCase{"NoName", R"({"duration": 1, "pose": "bob"})", ".name"},
        BadClipCase{"EmptyName", R"({"name": "", "duration": 1, "pose": "bob"})", ".name"},
        BadClipCase{"SameNameTwice", R"({"name": "Idle", "duration": 1, "pose": "fade"})", ".name"},
        BadClipCase{"NoDuration", R"({"name": "Attack", "pose": "lunge"})", ".duration"},
        BadClipCase{"ZeroDuration", R"({"name": "Attack", "duration": 0, "pose": "lunge"})", ".duration"},
        BadClipCase{"DurationAsText", R"({"name": "Attack", "duration": "1", "pose": "lunge"})", ".duration"},
        BadClipCase{"LoopAsNumber", R"({"name": "Attack", "duration": 1, "loop": 1, "pose": "lunge"})",
                    ".loop"},
        BadClipCase{"UnknownPose", R"({"name": "Attack", "duration": 1, "pose": "spin"})", ".pose"},
        BadClipCase{"NoPose", R"({"name": "Attack", "duration": 1})", ".pose"},
        BadClipCase{"NegativeAmplitude",
                    R"({"name": "Attack", "duration": 1, "pose": "lunge", "amplitude": -1})", ".amplitude"},
        BadClipCase{"ColorOnALunge",
                    R"({"name": "Attack", "duration": 1, "pose": "lunge", "color": "#FF0000"})", ".color"},
        BadClipCase{"ColorNotHex", R"({"name": "Damage", "duration": 1, "pose": "flash", "color": "red"})",
                    ".color"},
        BadClipCase{"MisspeltField", R"({"name": "Attack", "duration": 1, "pose": "lunge", "durration": 2})",
                    ".durration"}),
    [](const auto& info) { return info.param.name; });

TEST(SkeletonClipTable, ATableThatIsNoArrayIsAnErrorAndLeavesNoClips) {
    SkeletonClipTable table;
    // Fills the table first; without this, the final count of 0 would hold even if a failed read
    // kept the old clips.
    table.Read(Json::parse(R"([{"name": "Idle", "duration": 1, "pose": "bob"}])"), "figures/player");
    const LogCapture log;
    EXPECT_FALSE(table.Read(Json::parse(R"({"Idle": {}})"), "figures/player"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "figures/player: expected an array of clips"));
    EXPECT_EQ(table.Count(), 0u);
}

} // namespace
