#include "platform/services/Format.h"

#include <gtest/gtest.h>
#include <locale>
#include <string>

namespace {

using Platform::Format;

struct FormatCase {
    const char* pattern;
    const char* expected;
};

// Arguments for every case: {0} "Ann", {1} 3, {2} 2.5, {3} -7, {4} 1234567.
const FormatCase CASES[] = {
    {"{0} has {1} keys", "Ann has 3 keys"},
    {"{1}{1}{0}", "33Ann"},
    {"no placeholders", "no placeholders"},
    {"", ""},
    // Format options go to {fmt}.
    {"{0:>5}|", "  Ann|"},
    {"{1:03}", "003"},
    {"{2:.2f}", "2.50"},
    {"{1:+}", "+3"},
    {"{1:x}", "3"},
    // Invariant numbers: point as decimal separator, no grouping.
    {"{2}", "2.5"},
    {"{4}", "1234567"},
    // Escaped braces.
    {"{{0}}", "{0}"},
    {"{{{0}}}", "{Ann}"},
    {"{{", "{"},
    {"}}", "}"},
    // Stray braces are kept.
    {"{", "{"},
    {"}", "}"},
    {"a { b", "a { b"},
    {"a } b {0}", "a } b Ann"},
    {"}{", "}{"},
    {"{0", "{0"},
    {"{0}}", "Ann}"},
    {"{{0}", "{0}"},
    {"{ {0}", "{ Ann"},
    // Bad indices are kept as written.
    {"{5}", "{5}"},
    {"{x}", "{x}"},
    {"{}", "{}"},
    {"{-1}", "{-1}"},
    {"{ 0}", "{ 0}"},
    {"{0 }", "{0 }"},
    {"{99999999999999999999999}", "{99999999999999999999999}"},
    // So are options that do not suit the argument.
    {"{1:N}", "{1:N}"},
    {"{0:d} {1}", "{0:d} 3"},
    {"{2:", "{2:"},
};

class FormatPatterns : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPatterns, FormatsOrKeepsThePlaceholderAsWritten) {
    EXPECT_EQ(Format(GetParam().pattern, "Ann", 3, 2.5, -7, 1234567), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Format, FormatPatterns, ::testing::ValuesIn(CASES));

TEST(Format, PlaceholdersWithoutArgumentsAreKept) {
    EXPECT_EQ(Format("{0} of {1}"), "{0} of {1}");
}

TEST(Format, TakesStringsAndFloats) {
    const std::string name = "Hall";
    EXPECT_EQ(Format("{0}: {1}", name, 0.25f), "Hall: 0.25");
}

// A numeric punctuation with a decimal comma and grouping by three, as some players' devices use.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Format, IgnoresTheGlobalLocaleEvenWithTheLocaleOption) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = Format("{0} {0:L} {1:L}", 1234567, 1234.5);
    std::locale::global(previous);
    EXPECT_EQ(text, "1234567 1234567 1234.5");
}

} // namespace
