/*
 * Checks that ParseDecimal gives a number only when the whole text is one, and no value otherwise.
 * Each case pairs a text with its number or with nullopt.
 */
#include "platform/services/Numbers.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct DecimalCase {
    std::string text;
    std::optional<double> expected;
};

class ParseDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimalTest, ReadsTheWholeTextAsFromCharsWouldOrNothing) {
    const DecimalCase& c = GetParam();
    const std::optional<double> parsed = Platform::ParseDecimal(c.text);
    // An assertion rather than an expectation, so the dereference below runs only when both sides
    // hold a value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "'" << c.text << "'";
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*parsed, *c.expected) << "'" << c.text << "'";
    }
}

// A number at the front is not enough: "0x10" must not give 0, nor "1,5" give 1, nor "2.5f" give
// 2.5. Spaces and a leading plus are refused too. 1e999 is well formed but overflows a double.
INSTANTIATE_TEST_SUITE_P(Numbers, ParseDecimalTest,
                         ::testing::Values(DecimalCase{"12", 12.0}, DecimalCase{"-0.5", -0.5},
                                           DecimalCase{"1e3", 1000.0}, DecimalCase{".25", 0.25},
                                           DecimalCase{"0.016666", 0.016666}, DecimalCase{"", std::nullopt},
                                           DecimalCase{" 1", std::nullopt}, DecimalCase{"1 ", std::nullopt},
                                           DecimalCase{"+1", std::nullopt}, DecimalCase{"0x10", std::nullopt},
                                           DecimalCase{"1,5", std::nullopt}, DecimalCase{"abc", std::nullopt},
                                           DecimalCase{"1e999", std::nullopt},
                                           DecimalCase{"2.5f", std::nullopt}));

} // namespace
