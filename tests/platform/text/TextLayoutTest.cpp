/*
 * Checks how marked-up text is broken into lines, split into runs, placed in a box and sized to
 * fit it. Tests parse markup with RichText::Parse and hand the spans to TextLayout together with
 * settings, a box and the approximate font, whose fixed advances make each expected number simple
 * arithmetic. The first fixture holds settings that a test may change before it calls Lay or
 * Measure. The alignment and auto-size fixtures take their cases from tables and build their own
 * settings for each one.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/ApproximateFontMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::HorizontalAlignment;
using Platform::RichText;
using Platform::TextLayout;
using Platform::TextLayoutSettings;
using Platform::Vector2;
using Platform::VerticalAlignment;

// At size 10 the approximate font advances 5.5 a letter (6 bold) and lines are 12 apart.
constexpr float LETTER = 5.5f;
constexpr float LINE = 12;

class TextLayoutTest : public ::testing::Test {
protected:
    // Reads the settings at the time of the call, so a test has to change them before laying out.
    Platform::LaidOutText Lay(const std::string& markup, Vector2 box) const {
        return TextLayout::Layout(RichText::Parse(markup), settings, box, metrics);
    }
    Vector2 Measure(const std::string& markup, float width) const {
        return TextLayout::Measure(RichText::Parse(markup), settings, width, metrics);
    }
    std::vector<std::string> RunTexts(const Platform::LaidOutText& laid) const {
        std::vector<std::string> texts;
        for (const auto& run : laid.runs) {
            texts.push_back(run.text);
        }
        return texts;
    }

    Platform::ApproximateFontMetrics metrics;
    TextLayoutSettings settings{.fontSize = 10};
};

TEST_F(TextLayoutTest, MeasurementGrowsWithTheText) {
    // Both start at zero, so even the first word has to measure wider than nothing.
    Vector2 previousLine{};
    Vector2 previousWrapped{};
    std::string text;
    for (int words = 1; words <= 30; ++words) {
        text += words > 1 ? " word" : "word";
        const Vector2 line = Measure(text, TextLayout::NO_LIMIT);
        // Two words and their space are 9 x 5.5 = 49.5 wide and fit into 60; a third would make 14
        // x 5.5 = 77. Thirty words therefore need 15 lines.
        const Vector2 wrapped = Measure(text, 60);
        EXPECT_GT(line.x, previousLine.x) << words;
        EXPECT_EQ(line.y, LINE) << "unwrapped text stays on one line";
        EXPECT_GE(wrapped.y, previousWrapped.y) << words;
        EXPECT_LE(wrapped.x, 60) << words;
        previousLine = line;
        previousWrapped = wrapped;
    }
    EXPECT_EQ(previousWrapped.y, 15 * LINE) << "two four-letter words share each 60-wide line";
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
    const auto laid = Lay("aaa bbb ccc", {40, 100});
    // "aaa bbb" is 7 x 5.5 = 38.5 wide and fits into 40, while the whole text would be 60.5. The
    // space before ccc belongs to neither run, so it adds no width to the first line and no indent
    // to the second.
    EXPECT_EQ(RunTexts(laid), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_EQ(laid.lineCount, 2u);
    EXPECT_FLOAT_EQ(laid.runs[0].width, 7 * LETTER);
    EXPECT_EQ(laid.runs[1].position, (Vector2{0, LINE}));
    EXPECT_FLOAT_EQ(laid.size.y, 2 * LINE);
}

TEST_F(TextLayoutTest, BreaksAWordLongerThanTheLineBetweenLetters) {
    const auto laid = Lay("go abcdefghij", {20, 100});
    // Three letters are 16.5 wide and a fourth makes 22, over the limit of 20. "go a" would also
    // be four letters, so the long word starts on a fresh line instead of filling up the first
    // one.
    EXPECT_EQ(RunTexts(laid), (std::vector<std::string>{"go", "abc", "def", "ghi", "j"}));
    for (const auto& run : laid.runs) {
        EXPECT_LE(run.width, 20) << run.text;
    }
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyLineBreaksStartLines) {
    settings.wrap = false;
    const auto laid = Lay("aaa bbb ccc\nd", {40, 100});
    // The first line is 11 x 5.5 = 60.5 wide and may run past the 40-wide box.
    EXPECT_EQ(RunTexts(laid), (std::vector<std::string>{"aaa bbb ccc", "d"}));
}

TEST_F(TextLayoutTest, CountsLinesAtLineBreaks) {
    // Empty text has no lines at all, but a trailing line break opens a second, empty one. An
    // empty line in the middle keeps its full height, which gives 3 x 12 = 36 below.
    EXPECT_EQ(Lay("", {100, 100}).lineCount, 0u);
    EXPECT_EQ(Lay("", {100, 100}).size, (Vector2{0, 0}));
    EXPECT_EQ(Lay("a\nb", {100, 100}).lineCount, 2u);
    EXPECT_EQ(Lay("a\n", {100, 100}).lineCount, 2u);
    EXPECT_FLOAT_EQ(Lay("a\n\nb", {100, 100}).size.y, 3 * LINE);
}

TEST_F(TextLayoutTest, StylesSplitRunsAndSetTheirMetrics) {
    const auto laid = Lay("a <b>bold</b> <color=#FF0000>red</color>", {200, 100});
    // The space between the two tags is back in the plain style, so it forms a run of its own.
    EXPECT_EQ(RunTexts(laid), (std::vector<std::string>{"a ", "bold", " ", "red"}));
    EXPECT_TRUE(laid.runs[1].style.bold);
    EXPECT_FLOAT_EQ(laid.runs[1].position.x, 2 * LETTER);
    // Two plain letters take 11 and four bold ones 4 x 6 = 24, so this run starts at 35.
    EXPECT_FLOAT_EQ(laid.runs[2].position.x, 2 * LETTER + 4 * 6);
    // Without a color tag the run carries no color of its own, which is different from carrying a
    // default one.
    EXPECT_FALSE(laid.runs[0].color.has_value());
    EXPECT_EQ(laid.runs[3].color, (Platform::Color{1, 0, 0, 1}));
    // Letter numbers skip the tags but count spaces: "a " is 0 and 1, "bold" is 2 to 5, the space
    // is 6.
    EXPECT_EQ(laid.runs[3].firstLetter, 7u);
}

TEST_F(TextLayoutTest, SmallerRunsSitOnTheBottomOfTheTallestLineBox) {
    const auto laid = Lay("a<size=20>B</size><sprite name=coin>", {200, 100});
    ASSERT_EQ(laid.runs.size(), 2u);
    EXPECT_FLOAT_EQ(laid.size.y, 2 * LINE);
    EXPECT_FLOAT_EQ(laid.runs[0].position.y, LINE);
    EXPECT_FLOAT_EQ(laid.runs[1].position.y, 0);
    EXPECT_FLOAT_EQ(laid.runs[1].style.pixelSize, 20);
    ASSERT_EQ(laid.sprites.size(), 1u);
    // The sprite is as high as its own line box (the size tag closed before it) and follows B.
    EXPECT_EQ(laid.sprites[0].rect, (Platform::PixelRect{LETTER + 2 * LETTER, LINE, LINE, LINE}));
}

TEST_F(TextLayoutTest, SpacingOptionsWidenLettersAndLines) {
    settings.characterSpacing = 10; // a tenth of the font size after every letter
    settings.lineSpacing = 50;
    const auto laid = Lay("ab\ncd", {200, 100});
    // Each letter gains 1, the last one included: 2 x 5.5 + 2 = 13.
    EXPECT_FLOAT_EQ(laid.runs[0].width, 2 * LETTER + 2);
    // Line spacing is a percentage of the font size as well, 50% of 10 = 5, and is added between
    // the lines but not after the last.
    EXPECT_FLOAT_EQ(laid.size.y, LINE + 5 + LINE);
}

struct AlignmentCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    // The lines differ in width so that a case shows each being aligned by itself: centered, "ab"
    // starts at (100 - 11) / 2 = 44.5 and "abcd" at (100 - 22) / 2 = 39. Vertically the text moves
    // as one block, with (50 - 24) / 2 = 13 above it in the middle cases and 26 in the bottom one.
    Vector2 firstLine;  // "ab"
    Vector2 secondLine; // "abcd"
};

class TextLayoutAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextLayoutAlignment, PlacesEachLineInTheBox) {
    const AlignmentCase& c = GetParam();
    const TextLayoutSettings settings{.fontSize = 10, .horizontal = c.horizontal, .vertical = c.vertical};
    const Platform::ApproximateFontMetrics metrics;
    const auto laid = TextLayout::Layout(RichText::Parse("ab\nabcd"), settings, {100, 50}, metrics);
    ASSERT_EQ(laid.runs.size(), 2u);
    EXPECT_EQ(laid.runs[0].position, c.firstLine);
    EXPECT_EQ(laid.runs[1].position, c.secondLine);
}

// Box 100 x 50; lines 11 and 22 wide; the text is 24 high.
INSTANTIATE_TEST_SUITE_P(
    TextLayoutAlignments, TextLayoutAlignment,
    ::testing::Values(
        AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Top, {0, 0}, {0, 12}},
        AlignmentCase{HorizontalAlignment::Center, VerticalAlignment::Top, {44.5f, 0}, {39, 12}},
        AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Top, {89, 0}, {78, 12}},
        AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Middle, {0, 13}, {0, 25}},
        AlignmentCase{HorizontalAlignment::Center, VerticalAlignment::Middle, {44.5f, 13}, {39, 25}},
        AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Bottom, {89, 26}, {78, 38}}));

struct AutoSizeCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::string markup;
    Vector2 box;
    bool wrap;
    float minSize;
    float maxSize;
    // The largest size between minSize and maxSize at which the text fits the box, or minSize if
    // none does. For "aaaa", a width of 110 gives 110 / 2.2 = 50 and a height of 30 gives 30 / 1.2
    // = 25. A size tag scales with the base size: 20 over a base of 10 doubles the letters, so the
    // same width of 110 allows only 25.
    float expected;
};

// GoogleTest prints a case through this operator when it reports a parameter.
std::ostream& operator<<(std::ostream& out, const AutoSizeCase& c) {
    return out << c.name;
}

class TextLayoutAutoSize : public ::testing::TestWithParam<AutoSizeCase> {};

TEST_P(TextLayoutAutoSize, PicksTheLargestSizeThatFits) {
    const AutoSizeCase& c = GetParam();
    const TextLayoutSettings settings{.fontSize = 10, .wrap = c.wrap};
    const Platform::ApproximateFontMetrics metrics;
    const auto spans = RichText::Parse(c.markup);
    EXPECT_EQ(TextLayout::AutoSize(spans, settings, c.box, c.minSize, c.maxSize, metrics), c.expected);
}

// Four letters are 2.2 x size wide and 1.2 x size high.
INSTANTIATE_TEST_SUITE_P(
    TextLayoutAutoSizes, TextLayoutAutoSize,
    ::testing::Values(AutoSizeCase{"LimitedByWidth", "aaaa", {110, 1000}, false, 10, 80, 50},
                      AutoSizeCase{"LimitedByHeight", "aaaa", {1000, 30}, false, 10, 80, 25},
                      // One line of 2.75 x size fits up to 21; at 22 it wraps to two lines, 2.4 x size high.
                      AutoSizeCase{"WrappingDoesNotRescueALargerSize", "aa aa", {60, 30}, true, 10, 80, 21},
                      AutoSizeCase{
                          "SizedTextScalesAlong", "<size=20>aaaa</size>", {110, 1000}, false, 10, 80, 25},
                      AutoSizeCase{"CappedByTheMaximum", "a", {1000, 1000}, false, 10, 40, 40},
                      AutoSizeCase{"NothingFitsGivesTheMinimum", "aaaa", {10, 10}, false, 10, 80, 10}),
    [](const ::testing::TestParamInfo<AutoSizeCase>& info) { return std::string(info.param.name); });

} // namespace
