/*
 * Runs the small shared helpers through tables of inputs and expected results: timer and date
 * texts, rounding and angles, currency and string handling, collections, random picks, camera
 * bounds, list filters and guarded values. Most tests call static functions and need no set-up.
 * The date and screen tests first create an engine, since those helpers work with its clock or
 * with a camera. The rows favour edges such as ties, zero, negatives, empty input and absent keys,
 * where a rewrite would most easily change the outcome.
 */
#include "framework/utils/MathUtils.h"
#include "framework/utils/SecureValue.h"
#include "framework/utils/TimeUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <unordered_map>

namespace {

using Vog::Utils::ExtensionMethods;
using Vog::Utils::MathUtils;
using Vog::Utils::TimeUtils;

// One row of the timer table: the seconds to show, whether an empty hours part may be dropped, and
// the expected text.
struct TimerCase {
    std::int64_t seconds;
    bool hideHours;
    const char* text;
};

TEST(TimeUtils, TimerTexts) {
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hiding the hours only works while they are zero, so 3600
    // still shows them, and 360000 seconds shows that hours run on to three digits instead of
    // wrapping into days.
    for (const TimerCase& row : std::vector<TimerCase>{{3725, false, "01:02:05"},
                                                       {65, false, "00:01:05"},
                                                       {65, true, "01:05"},
                                                       {59, true, "00:59"},
                                                       {3600, true, "01:00:00"},
                                                       {0, false, "00:00:00"},
                                                       {36000 * 10, true, "100:00:00"}}) {
        EXPECT_EQ(TimeUtils::ToTimerString(row.seconds, row.hideHours), row.text) << row.seconds;
    }
    // Part seconds are cut off, not rounded up to 66.
    EXPECT_EQ(TimeUtils::ToTimerString(65.9, true), "01:05");
    EXPECT_EQ(TimeUtils::ToStringAtLeastTwoDigits(7), "07");
    EXPECT_EQ(TimeUtils::ToStringAtLeastTwoDigits(10), "10");
    EXPECT_EQ(TimeUtils::ToStringAtLeastTwoDigitsIfNeeded(7, false), "7");
    // Gives the minutes within the hour, not the total: 3725 seconds hold 62 whole minutes, and 62
    // - 60 leaves 2.
    EXPECT_EQ(TimeUtils::ToTimerMinutesString(3725, false), "2");
    EXPECT_EQ(TimeUtils::GetTimestampFromMinutes(3), 180);
}

TEST(TimeUtils, StampsOfALocalDateFollowTheTimeZone) {
    Platform::Engine engine;
    // 2026-03-01 00:00 local, in UTC-5 and in UTC+9.
    for (const auto& [offset, stamp] : std::vector<std::pair<int, std::int64_t>>{
             {-5 * 3600, 1772341200}, {9 * 3600, 1772290800}, {0, 1772323200}}) {
        // Local midnight comes later in UTC for zones behind it. At UTC-5 the stamp is 5 * 3600 =
        // 18000 above the UTC one, and at UTC+9 it is 32400 below. The offset must be set before
        // the conversions, which read it from the clock.
        engine.GetClock().utcOffsetSeconds = offset;
        EXPECT_EQ(TimeUtils::GetTimestampFromDate({.year = 2026, .month = 3, .day = 1}), stamp) << offset;
        EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(stamp).day, 1) << offset;
        EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(stamp).hour, 0) << offset;
    }
    EXPECT_EQ(TimeUtils::GetCurrentTimestamp(), TimeUtils::GetCurrentUtcTimestamp());
}

TEST(MathUtils, Numbers) {
    // 0.125 is an exact tie between 0.12 and 0.13 and goes to the even last digit, as 0.135 goes
    // to 0.14. Rounding halves up would give 0.13 here.
    EXPECT_DOUBLE_EQ(MathUtils::Round2dec(0.125), 0.12);
    EXPECT_DOUBLE_EQ(MathUtils::Round2dec(0.135), 0.14);
    EXPECT_DOUBLE_EQ(MathUtils::Round6dec(1.23456789), 1.234568);
    // Ties go to the even neighbour here too, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(ExtensionMethods::RoundToInt(2.5), 2);
    EXPECT_EQ(ExtensionMethods::RoundToInt(3.5), 4);
    EXPECT_EQ(ExtensionMethods::CeilToInt(1.1), 2);
    EXPECT_EQ(ExtensionMethods::FloorToInt(-1.1), -2);
    // Each row is the input, the power of two at or above it, and the one at or below it. An exact
    // power such as 8 maps to itself both ways, and anything under 1 gives 1.
    for (const auto& [n, ceil, floor] : std::vector<std::tuple<int, int, int>>{
             {5, 8, 4}, {1, 1, 1}, {0, 1, 1}, {-3, 1, 1}, {8, 8, 8}, {9, 16, 8}}) {
        EXPECT_EQ(ExtensionMethods::CeilPower2(n), ceil) << n;
        EXPECT_EQ(ExtensionMethods::FloorPower2(n), floor) << n;
    }
    // The result takes the range 0 to 3 even for a negative input, where the built-in remainder
    // would give -1.
    EXPECT_EQ(MathUtils::mod(-1, 4), 3);
    EXPECT_EQ(MathUtils::mod(5, 4), 1);
    EXPECT_FLOAT_EQ(MathUtils::NormalizeAngle(-30), 330);
    EXPECT_FLOAT_EQ(MathUtils::NormalizeAngle(720), 0);
    // A fraction beyond 1 is clamped, so the result stops at the end value 4 instead of reaching
    // 5.
    EXPECT_FLOAT_EQ(MathUtils::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(MathUtils::Lerp(2, 4, 0.5f), 3);
    // The tolerance lies between these two differences, 5e-7 and 2e-6.
    EXPECT_TRUE(MathUtils::IsAlmostEqual(1, 1 + 5e-7));
    EXPECT_FALSE(MathUtils::IsAlmostEqual(1, 1 + 2e-6));
    EXPECT_TRUE(ExtensionMethods::IsInRange(3, 3, 4));
    EXPECT_FALSE(ExtensionMethods::IsInRange(4.5, 3, 4));
    // A positive angle turns counterclockwise, from the x axis to the y axis. The sine and cosine
    // leave tiny remainders, hence the near comparisons.
    const Platform::Vector2 turned = MathUtils::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_FLOAT_EQ(MathUtils::RotateVector3ByZ({1, 0, 7}, 180).z, 7);
    EXPECT_DOUBLE_EQ(MathUtils::ThreeSixtyRadians, 6.283185307179586);
}

TEST(ExtensionMethods, ToBoolToGuiStringAndTexts) {
    // Positive numbers are true and zero is false whatever the second argument says. A negative
    // number means undecided and returns that argument.
    EXPECT_TRUE(ExtensionMethods::ToBool(2, false));
    EXPECT_FALSE(ExtensionMethods::ToBool(0, true));
    EXPECT_TRUE(ExtensionMethods::ToBool(-1, true));
    EXPECT_FALSE(ExtensionMethods::ToBool(-1, false));
    // Thousands are grouped after rounding to one decimal, which is why 999.95 gains a separator
    // as it becomes 1,000.0.
    for (const auto& [value, text] : std::vector<std::pair<double, const char*>>{{1234.56, "1,234.6"},
                                                                                 {0, "0.0"},
                                                                                 {-1234567.0, "-1,234,567.0"},
                                                                                 {999.95, "1,000.0"},
                                                                                 {12, "12.0"}}) {
        EXPECT_EQ(ExtensionMethods::ToGuiString(value), text) << value;
    }
    // Blank lines and the final break disappear, and the remaining lines are joined with a plain
    // newline, even where the input had a carriage return. Asking for more lines than there are
    // gives an empty text.
    EXPECT_EQ(ExtensionMethods::RemoveFirstLines("a\n\nb\r\nc\n", 1), "b\nc");
    EXPECT_EQ(ExtensionMethods::RemoveFirstLines("a", 3), "");
    // Counts single-letter inserts, removals and replacements. "kitten" needs k to s, e to i and
    // an added g, so 3. Swapping two neighbours is no single step, so "ab" to "ba" costs 2.
    for (const auto& [a, b, distance] :
         std::vector<std::tuple<const char*, const char*, int>>{{"kitten", "sitting", 3},
                                                                {"", "abc", 3},
                                                                {"abc", "", 3},
                                                                {"same", "same", 0},
                                                                {"ab", "ba", 2}}) {
        EXPECT_EQ(ExtensionMethods::StringDistance(a, b), distance) << a << " " << b;
    }
    EXPECT_EQ(ExtensionMethods::FirstCharToLowerCase("Hello"), "hello");
    EXPECT_EQ(ExtensionMethods::FirstCharToLowerCase(""), "");
    EXPECT_EQ(ExtensionMethods::FirstCharToLowerCase("hello"), "hello");
}

// Prices as a player of each culture reads them; the spaces before the symbols and between the
// Polish thousands are non-breaking, so a price never wraps across two lines.
TEST(ExtensionMethods, CurrencyTextsFollowTheCultureOfTheCode) {
    struct Price {
        double amount;
        const char* code;
        const char* text;
    };
    // The code matches in any letter case and picks separators, symbol place and decimals
    // together. The sign is decided after rounding, so -0.004 dollars loses its minus. Yen has no
    // decimals and rounds to whole units. A code that is empty, too short or not covered falls
    // back to plain grouped digits without a symbol.
    for (const Price& row : std::vector<Price>{
             {1234.5, "USD", "$1,234.50"},
             {1234.5, "usd", "$1,234.50"},
             {-1234.5, "USD", "-$1,234.50"},
             {0.004, "USD", "$0.00"},
             {-0.004, "USD", "$0.00"},
             {1234567.891, "GBP", "\u00a31,234,567.89"},
             {1234.5, "EUR", "1.234,50\u00a0\u20ac"},
             {999.999, "EuR", "1.000,00\u00a0\u20ac"},
             {1234.4, "JPY", "\u00a51,234"},
             {1234.6, "JPY", "\u00a51,235"},
             {12, "JPY", "\u00a512"},
             {1234567.5, "PLN", "1\u00a0234\u00a0567,50\u00a0z\u0142"},
             {1234.5, "XYZ", "1,234.50"},
             {1234.5, "", "1,234.50"},
             {-0.5, "CHF", "-0.50"},
             {100, "US", "100.00"},
         }) {
        EXPECT_EQ(ExtensionMethods::ToCurrencyString(row.amount, row.code), row.text)
            << row.amount << " " << row.code;
    }
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(std::nan(""), "USD"), "NaN") << "never garbled digits";
}

TEST(ExtensionMethods, CollectionHelpersOverPlainMapsAndLists) {
    std::map<std::string, int> counts{{"door", 2}};
    EXPECT_EQ(ExtensionMethods::GetValueOrDefault(counts, "door", 7), 2);
    EXPECT_EQ(ExtensionMethods::GetValueOrDefault(counts, "chest", 7), 7);
    EXPECT_EQ(ExtensionMethods::GetValueOrDefault(counts, "chest"), 0);
    EXPECT_FALSE(counts.contains("chest")) << "asking never adds the key";
    // An absent key counts from zero, so "chest" becomes 0 - 1 = -1, while "door" goes from 2 to
    // 5.
    ExtensionMethods::Increment(counts, std::string("door"), 3);
    ExtensionMethods::Increment(counts, std::string("chest"), -1);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"door", 5}, {"chest", -1}}));
    std::unordered_map<int, float> weights;
    ExtensionMethods::Increment(weights, 4, 0.5f);
    ExtensionMethods::Increment(weights, 4, 0.25f);
    EXPECT_FLOAT_EQ(weights.at(4), 0.75f);

    const std::vector<std::pair<std::string, int>> drops{
        {"key", 1}, {"heart", 2}, {"key", 3}, {"lantern", 4}, {"heart", 5}};
    // Keeps the first element for each key and the order of first appearance, so the later "key"
    // and "heart" are dropped together with their numbers.
    const auto firstOfEach = ExtensionMethods::DistinctBy(drops, [](const auto& drop) { return drop.first; });
    EXPECT_EQ(firstOfEach,
              (std::vector<std::pair<std::string, int>>{{"key", 1}, {"heart", 2}, {"lantern", 4}}));
    EXPECT_TRUE(ExtensionMethods::DistinctBy(std::vector<int>{}, [](int v) { return v; }).empty());
    // Elements are compared by the derived key alone: 3 and -3 both give 9, so -3 goes although
    // its value differs.
    EXPECT_EQ(ExtensionMethods::DistinctBy(std::vector<int>{3, -3, 2, 3}, [](int v) { return v * v; }),
              (std::vector<int>{3, 2}));
}

TEST(RandomHelpers, ChancesAndPicks) {
    // A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
    Platform::Random::Seed(3);
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_FALSE(MathUtils::RandomChance(0));
        EXPECT_TRUE(MathUtils::RandomChance(1));
        EXPECT_TRUE(Vog::Utils::VogRandom::CheckValue(1));
        const int sign = MathUtils::RandomSign();
        EXPECT_TRUE(sign == 1 || sign == -1);
        // The vector has length 1 and points into the quarter where both parts are zero or more,
        // not in any direction.
        const Platform::Vector2 unit = MathUtils::GetRandomNormalizedVector2();
        EXPECT_NEAR(unit.x * unit.x + unit.y * unit.y, 1, 1e-5);
        EXPECT_GE(unit.x, 0);
        EXPECT_GE(unit.y, 0);
        // The upper bound is excluded: 4 must not come up.
        const int value = Vog::Utils::VogRandom::Range(2, 4);
        EXPECT_TRUE(value == 2 || value == 3);
    }
    // An empty list gives a null pointer, so callers must test before dereferencing. The next line
    // reads through the pointer while its temporary list still exists.
    EXPECT_EQ(ExtensionMethods::GetRandomElement(std::vector<int>{}), nullptr);
    EXPECT_EQ(*ExtensionMethods::GetRandomElement(std::vector<int>{9}), 9);
}

TEST(ScreenHelpers, TheCameraBoundsAndTheWorldUnderAPixel) {
    Platform::Engine engine;
    Platform::Object& object = Platform::CreateObject("Camera");
    object.SetPosition({3, 4, -5});
    auto& camera = object.AddComponent<Platform::Camera>();
    // This is half the visible height, so the bounds are 12 high, and the width follows from the
    // screen's aspect ratio.
    camera.orthographicSize = 6;
    const Vog::Utils::OrthographicBounds bounds = ExtensionMethods::GetOrthographicBounds(camera);
    const Platform::Vector2 screen = camera.PixelSize();
    EXPECT_FLOAT_EQ(bounds.size.y, 12);
    EXPECT_FLOAT_EQ(bounds.size.x, screen.x / screen.y * 12);
    EXPECT_FLOAT_EQ(bounds.size.z, 100);
    EXPECT_EQ(bounds.center, (Platform::Vector3{3, 4, -5}));
    // The middle pixel looks straight along the camera's axis, so it lands on the camera's own x
    // and y.
    const Platform::Vector2 middle = MathUtils::ScreenToWorldPosition(camera, screen * 0.5f);
    EXPECT_NEAR(middle.x, 3, 1e-4);
    EXPECT_NEAR(middle.y, 4, 1e-4);
}

TEST(FilteringList, AndOrAndEmpty) {
    using Vog::Utils::ListItemInteraction;
    Vog::Utils::FilteringList<int> filter;
    // With nothing to filter by, even an empty item passes.
    EXPECT_TRUE(filter.IsValid({}));
    filter.filteredBy = {1, 2};
    // The default method wants all the filter's values present. Extra values and their order do
    // not matter, as {2, 3, 1} shows.
    EXPECT_FALSE(filter.IsValid({1}));
    EXPECT_TRUE(filter.IsValid({2, 3, 1}));
    filter.filteringMethod = ListItemInteraction::Or;
    EXPECT_TRUE(filter.IsValid({1}));
    EXPECT_FALSE(filter.IsValid({3}));
    // A method outside the enumeration rejects even an item that would pass both real methods.
    filter.filteringMethod = static_cast<ListItemInteraction>(7);
    EXPECT_FALSE(filter.IsValid({1, 2}));
}

TEST(SecureValue, KeepsItsValueAndCatchesAForgedByte) {
    Platform::LogCapture log;
    Vog::Utils::SecureInteger coins(10);
    int notified = 0;
    coins.onChanged = [&notified](const int& value) { notified = value; };
    coins.Add(5);
    // Keeps the larger of the two values, so 15 survives the 3.
    coins.SetToMaximum(3);
    EXPECT_EQ(coins.Get(), 15);
    EXPECT_EQ(notified, 15);
    EXPECT_EQ(coins.ToString(), "15");
    // Alters one stored byte behind the value's back. The next read notices, returns 0 instead of
    // a changed number and logs an error, which the capture made at the start picks up.
    coins.ForgeMemoryForTesting(0, 0x01);
    EXPECT_EQ(coins.Get(), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Memory_Hack_attempt"));

    Vog::Utils::SecureString name("Gloom");
    EXPECT_EQ(name.Get(), "Gloom");
    // Too large for 32 bits, so a value narrowed on the way through storage would not come back.
    Vog::Utils::SecureLong big(1LL << 40);
    EXPECT_EQ(big.Get(), 1LL << 40);
    Vog::Utils::SecureFloat ratio(0.5f);
    EXPECT_FLOAT_EQ(ratio.Get(), 0.5f);
}

} // namespace
