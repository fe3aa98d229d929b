/*
 * Checks how JSON text becomes values and back: the Vector2 conversions, the guarded read of one
 * member, and the parse that logs instead of throwing. The member tests share one helper, which
 * hands a starting value to ReadIfPresent and returns the result, the value afterwards and the
 * number of warnings. That lets a case tell an absent key from a refused value: both leave the
 * starting value in place, but only the refused one warns. The tests of bad text read the error
 * log through a LogCapture of their own.
 */
#include "platform/services/Json.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::Json;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::ReadIfPresent;
using Platform::Vector2;

TEST(Json, WritesVector2AsXThenY) {
    const Json json = Vector2{1.5f, -2.0f};
    EXPECT_EQ(json.dump(), R"({"x":1.5,"y":-2.0})");
}

// The trip goes through dumped text, not just through a Json object. Both numbers are exact in
// binary, so printing them loses nothing.
TEST(Json, ReadsVector2Back) {
    const Vector2 original{3.25f, -0.5f};
    EXPECT_EQ(Json::parse(Json(original).dump()).get<Vector2>(), original);
}

// Reads `text` into `member` under the key "field", and counts the warnings that name the key.
template <class T> struct ReadOutcome {
    bool read;
    T member;
    std::size_t warnings;
};

// `member` is taken by value: the caller's starting value stays untouched and the changed copy
// comes back in the outcome. The capture must exist before the read to see its warnings. `text`
// has to be well-formed, because Json::parse throws otherwise.
template <class T> ReadOutcome<T> Read(const char* text, T member) {
    const LogCapture log;
    const bool read = ReadIfPresent(Json::parse(text), "field", member);
    const auto& lines = log.Lines();
    // The quotes are part of the search, so a warning that merely uses the word field is not
    // counted.
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const LogCapture::Line& line) {
        return line.level == LogLevel::Warning && line.text.find("'field'") != std::string::npos;
    });
    return {read, member, static_cast<std::size_t>(warnings)};
}

struct IntCase {
    const char* json;
    bool read;
    int expected;
    std::size_t warnings;
};

class ReadIfPresentInt : public ::testing::TestWithParam<IntCase> {};

// Each case starts from 7, a number found in none of the JSON texts, so an expected 7 means the
// member was left alone.
TEST_P(ReadIfPresentInt, OverwritesOnlyWithAValueThatFits) {
    const auto& param = GetParam();
    const auto outcome = Read<int>(param.json, 7);
    EXPECT_EQ(outcome.read, param.read);
    EXPECT_EQ(outcome.member, param.expected);
    EXPECT_EQ(outcome.warnings, param.warnings);
}

// An absent key, or a document that is no object, reads false in silence; a present value of the
// wrong kind warns once. So null counts as a wrong value, not as absent. 2.5 is refused rather
// than cut to 2, and 3000000000 is past 2147483647, the top of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Json, ReadIfPresentInt,
    ::testing::Values(IntCase{R"({"field": 5})", true, 5, 0}, IntCase{R"({"field": -5})", true, -5, 0},
                      IntCase{R"({"other": 5})", false, 7, 0}, IntCase{R"({})", false, 7, 0},
                      IntCase{R"([1, 2])", false, 7, 0}, IntCase{R"({"field": "five"})", false, 7, 1},
                      IntCase{R"({"field": 2.5})", false, 7, 1}, IntCase{R"({"field": true})", false, 7, 1},
                      IntCase{R"({"field": null})", false, 7, 1},
                      IntCase{R"({"field": 3000000000})", false, 7, 1}));

// A plain cast would turn 256 into 0 and -1 into the largest unsigned, so the range has to be
// checked before converting. 1e300 is a fine double but far beyond the largest float, about
// 3.4e38. A whole 3 may become a float, yet a 1 may not become a bool.
TEST(Json, ReadIfPresentChecksTheRangeOfEachNumberType) {
    EXPECT_EQ(Read<std::uint8_t>(R"({"field": 255})", 1).member, 255);
    EXPECT_EQ(Read<std::uint8_t>(R"({"field": 256})", 1).warnings, 1u);
    EXPECT_EQ(Read<unsigned>(R"({"field": -1})", 1).warnings, 1u);
    EXPECT_EQ(Read<float>(R"({"field": 1e300})", 1.0f).warnings, 1u);
    EXPECT_EQ(Read<float>(R"({"field": 3})", 1.0f).member, 3.0f);
    EXPECT_EQ(Read<bool>(R"({"field": 1})", false).warnings, 1u);
}

TEST(Json, ReadIfPresentReadsTextsAndVectors) {
    EXPECT_EQ(Read<std::string>(R"({"field": "Ann"})", "x").member, "Ann");
    EXPECT_EQ(Read<std::string>(R"({"field": 3})", "x").warnings, 1u);
    const Vector2 start{1, 1};
    EXPECT_EQ(Read(R"({"field": {"x": 4, "y": 5}})", start).member, (Vector2{4, 5}));
    // Half a vector or a vector of the wrong shape keeps the old one.
    for (const char* text :
         {R"({"field": {"x": 4}})", R"({"field": [4, 5]})", R"({"field": {"x": "4", "y": 5}})"}) {
        const auto outcome = Read(text, start);
        EXPECT_EQ(outcome.member, start) << text;
        EXPECT_EQ(outcome.warnings, 1u) << text;
    }
}

// A good list replaces the old one instead of adding to it: the 9 is gone afterwards.
TEST(Json, ReadIfPresentTakesOnlyAListWhoseEveryEntryFits) {
    const std::vector<int> kept{9};
    EXPECT_EQ(Read(R"({"field": [1, 2, 3]})", kept).member, (std::vector<int>{1, 2, 3}));
    // A single value, or one entry of the wrong kind, keeps the old list instead of throwing.
    for (const char* text : {R"({"field": 1})", R"({"field": [1, "two"]})", R"({"field": [1, 2.5]})"}) {
        const auto outcome = Read(text, kept);
        EXPECT_EQ(outcome.member, kept) << text;
        EXPECT_EQ(outcome.warnings, 1u) << text;
    }
}

// The keys are out of alphabetical order on purpose of the check: a parser that sorts its members
// would dump alpha first and fail.
TEST(Json, ParseJsonKeepsMemberOrder) {
    const auto json = Platform::ParseJson(R"({"zeta": 1, "alpha": 2, "mid": 3})", "order.json");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

// 1e999 is correct JSON syntax, but its number overflows a double, so it must end in the same
// logged error as broken syntax.
TEST(Json, ParseJsonLogsTheSourceAndTheParserMessageForBadText) {
    for (const char* text : {"", "{", R"({"a": })", "[1, 2,]", "{\"a\": 1} trailing", "1e999"}) {
        const LogCapture log;
        EXPECT_EQ(Platform::ParseJson(text, "Levels/crypt.json"), std::nullopt) << text;
        ASSERT_EQ(log.CountOf(LogLevel::Error), 1u) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/crypt.json")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[json.exception.")) << text;
    }
}

} // namespace
