/*
 * Checks the parser that splits marked-up text into spans, each a stretch of text or a sprite with
 * the style in force there. Tables of exact span lists cover well-formed tags, the sprite forms
 * and malformed tags, which must come out as plain text instead of vanishing. Small builders write
 * the expected spans, while PrintTo and the case names make a failure readable. The last test
 * sends random input through parsing and measuring, and checks rules that hold for any input
 * rather than exact results.
 */
#include "platform/text/RichText.h"

#include "platform/text/ApproximateFontMetrics.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace Platform {

// Readable spans in failure messages.
void PrintTo(const TextSpan& span, std::ostream* out) {
    *out << (span.IsSprite() ? "sprite " + span.sprite + " #" + std::to_string(span.spriteIndex) : "\"" + span.text + "\"");
    // Colour and size are printed only when set, so a failure message tells "no colour given" from
    // a colour that happens to be black.
    if (span.style.color) {
        *out << " rgba(" << span.style.color->r << "," << span.style.color->g << "," << span.style.color->b
             << "," << span.style.color->a << ")";
    }
    *out << (span.style.bold ? " bold" : "") << (span.style.italic ? " italic" : "");
    if (span.style.size) {
        *out << " size " << *span.style.size;
    }
}

} // namespace Platform

namespace {

using Platform::Color;
using Platform::RichStyle;
using Platform::RichText;
using Platform::TextSpan;

// Fills the members in the order text, sprite name, style, and leaves out the sprite index.
TextSpan Text(std::string text, RichStyle style = {}) {
    return {std::move(text), "", style};
}
// The index defaults to 0, which is also what a tag without an index must give. The sprite cases
// accept up to 999; 1000, a negative number, a fraction or a word turns the whole tag back into
// text.
TextSpan Sprite(std::string name, RichStyle style = {}, int index = 0) {
    return {"", std::move(name), style, index};
}

// Designated initializers must follow the order in which RichStyle declares its members, here and
// in the builders below.
RichStyle Bold() {
    return {.color = std::nullopt, .bold = true, .italic = false, .size = std::nullopt};
}
RichStyle Italic() {
    return {.color = std::nullopt, .bold = false, .italic = true, .size = std::nullopt};
}
RichStyle BoldItalic() {
    return {.color = std::nullopt, .bold = true, .italic = true, .size = std::nullopt};
}
RichStyle Colored(Color color) {
    return {.color = color, .bold = false, .italic = false, .size = std::nullopt};
}
RichStyle Sized(float size) {
    return {.color = std::nullopt, .bold = false, .italic = false, .size = size};
}

// Channels run from 0 to 1, so FF in a tag becomes 1 and 80, which is 128, becomes 128/255.
constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

struct ParseCase {
    const char* name;
    std::string markup;
    std::vector<TextSpan> spans;
};

// gtest prints a parameter through this operator, so a failing case shows its name instead of the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << c.name;
}

// gtest builds the test's name from this, so `name` may hold only letters, digits and underscores
// and must be unique within its table.
std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info) {
    return info.param.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// The whole list is compared, so a span that is missing, added or split in two fails just like a
// wrong style.
TEST_P(RichTextParse, GivesTheSpansOfEachStyle) {
    EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().spans);
}

// A closing tag ends the open tag of its own kind, even when another was opened later: in
// "<b><i>x</b>y</i>" x is bold and italic, and y only italic. Colours nest, so red returns once
// the inner blue is closed. A tag left open styles the text to the end, and a styled stretch with
// nothing in it leaves no span. Sprites take the style around them but are not merged with each
// other.
INSTANTIATE_TEST_SUITE_P(
    RichTextWellFormed, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"Plain", "Open the door", {Text("Open the door")}},
        ParseCase{"LineBreaksStayInTheText", "a\nb", {Text("a\nb")}},
        ParseCase{"Bold", "<b>Gold</b> found", {Text("Gold", Bold()), Text(" found")}},
        ParseCase{"Italic", "<i>x</i>", {Text("x", Italic())}},
        ParseCase{"TagNamesIgnoreCase", "<B>x</b>", {Text("x", Bold())}},
        ParseCase{"Colour", "<color=#FF0000>red</color>", {Text("red", Colored(RED))}},
        ParseCase{"ColourWithAlpha",
                  "<color=#0000FF80>x</color>",
                  {Text("x", Colored(BLUE.WithAlpha(128.0f / 255)))}},
        ParseCase{"Size", "<size=24>big</size>", {Text("big", Sized(24))}},
        ParseCase{"FractionalSize", "<size=12.5>x</size>", {Text("x", Sized(12.5f))}},
        ParseCase{"NestedStyles",
                  "<b>a<i>b</i>c</b>",
                  {Text("a", Bold()), Text("b", BoldItalic()), Text("c", Bold())}},
        ParseCase{"InnerColourWinsThenOuterReturns",
                  "<color=#FF0000>a<color=#0000FF>b</color>c</color>",
                  {Text("a", Colored(RED)), Text("b", Colored(BLUE)), Text("c", Colored(RED))}},
        ParseCase{"CrossedClosingTagsCloseTheirOwnKind",
                  "<b><i>x</b>y</i>",
                  {Text("x", BoldItalic()), Text("y", Italic())}},
        ParseCase{"UnclosedTagRunsToTheEnd", "<b>x", {Text("x", Bold())}},
        ParseCase{"EmptyStyledStretchLeavesNothing", "<b></b>", {}},
        ParseCase{"Sprite", "a<sprite name=coin>b", {Text("a"), Sprite("coin"), Text("b")}},
        ParseCase{
            "QuotedSpriteNameKeepsTheStyle", "<b><sprite name=\"star_1\"></b>", {Sprite("star_1", Bold())}},
        ParseCase{
            "NeighbouringSpritesStaySeparate", "<sprite name=a><sprite name=b>", {Sprite("a"), Sprite("b")}}),
    CaseName);

// The form the currency strings use: <sprite="X" index=N>, N the picture of X's sheet.
INSTANTIATE_TEST_SUITE_P(
    RichTextSpriteForms, RichTextParse,
    ::testing::Values(
        ParseCase{"QuotedName", R"(<sprite="icon_currency_sc" index=0>)", {Sprite("icon_currency_sc")}},
        ParseCase{"QuotedNameWithoutIndex", R"(<sprite="coin">)", {Sprite("coin")}},
        ParseCase{"IndexIntoASheet", R"(a<sprite="eye" index=2> b)", {Text("a"), Sprite("eye", {}, 2), Text(" b")}},
        ParseCase{"NamedWithIndex", "<sprite name=eye index=1>", {Sprite("eye", {}, 1)}},
        ParseCase{"LargestIndex", R"(<sprite="eye" index=999>)", {Sprite("eye", {}, 999)}},
        ParseCase{"KeepsTheStyle", R"(<b><sprite="star" index=0></b>)", {Sprite("star", Bold())}},
        ParseCase{"NegativeIndex", R"(<sprite="eye" index=-1>)", {Text(R"(<sprite="eye" index=-1>)")}},
        ParseCase{"WordIndex", R"(<sprite="eye" index=one>)", {Text(R"(<sprite="eye" index=one>)")}},
        ParseCase{"EmptyIndex", R"(<sprite="eye" index=>)", {Text(R"(<sprite="eye" index=>)")}},
        ParseCase{"FractionalIndex", R"(<sprite="eye" index=1.5>)", {Text(R"(<sprite="eye" index=1.5>)")}},
        ParseCase{"HugeIndex", R"(<sprite="eye" index=1000>)", {Text(R"(<sprite="eye" index=1000>)")}},
        ParseCase{"IndexTwice", R"(<sprite="eye" index=0 index=1>)", {Text(R"(<sprite="eye" index=0 index=1>)")}},
        ParseCase{"TwoNames", R"(<sprite="a" name=b>)", {Text(R"(<sprite="a" name=b>)")}},
        ParseCase{"UnknownAttribute", R"(<sprite="a" size=2>)", {Text(R"(<sprite="a" size=2>)")}},
        ParseCase{"AttributeWithoutASpace", R"(<sprite="a"index=0>)", {Text(R"(<sprite="a"index=0>)")}},
        ParseCase{"EmptyQuotedName", R"(<sprite="">)", {Text(R"(<sprite="">)")}},
        ParseCase{"UnclosedQuote", R"(<sprite="eye index=0>x)", {Text(R"(<sprite="eye index=0>x)")}},
        ParseCase{"UnclosedTag", R"(a <sprite="eye" index=0)", {Text(R"(a <sprite="eye" index=0)")}},
        ParseCase{"NameWithABracket", R"(<sprite="e<y" index=0>)", {Text(R"(<sprite="e<y" index=0>)")}}),
    CaseName);

// A tag that cannot be read stays in the text, brackets included. The </color> after the refused
// #GG0000 then has nothing to close and joins the same plain span. Reading must resume at the next
// <: "<<b>x</b>" gives a plain < and a bold x, and "<b <i>x</i>" keeps "<b " but still honours the
// italic. "</b=1>" closes nothing, so it is shown in bold. Colours need the # and full digit
// pairs, which rules out red and #FFF; a size must be above 0, and 5000 is too much.
INSTANTIATE_TEST_SUITE_P(
    RichTextMalformed, RichTextParse,
    ::testing::Values(ParseCase{"UnknownTag", "<blink>x", {Text("<blink>x")}},
                      ParseCase{"BadColourAndItsStrayClosingTag",
                                "<color=#GG0000>x</color>",
                                {Text("<color=#GG0000>x</color>")}},
                      ParseCase{"NamedColour", "<color=red>x", {Text("<color=red>x")}},
                      ParseCase{"ShortColour", "<color=#FFF>x", {Text("<color=#FFF>x")}},
                      ParseCase{"LessThanInPlainText", "3 < 4", {Text("3 < 4")}},
                      ParseCase{"UnclosedTagAtTheEnd", "door <b", {Text("door <b")}},
                      ParseCase{"StrayClosingTag", "x</b>", {Text("x</b>")}},
                      ParseCase{"ZeroSize", "<size=0>x", {Text("<size=0>x")}},
                      ParseCase{"NegativeSize", "<size=-3>x", {Text("<size=-3>x")}},
                      ParseCase{"WordSize", "<size=big>x", {Text("<size=big>x")}},
                      ParseCase{"HugeSize", "<size=5000>x", {Text("<size=5000>x")}},
                      ParseCase{"SizeWithTrailingLetters", "<size=12px>x", {Text("<size=12px>x")}},
                      ParseCase{"SpriteWithoutName", "<sprite name=>", {Text("<sprite name=>")}},
                      ParseCase{"SpriteNameWithSpace", "<sprite name=a b>", {Text("<sprite name=a b>")}},
                      ParseCase{"SpriteByIndex", "<sprite=1>", {Text("<sprite=1>")}},
                      ParseCase{"EmptyTags", "<></>", {Text("<></>")}},
                      ParseCase{"DoubledOpening", "<<b>x</b>", {Text("<"), Text("x", Bold())}},
                      ParseCase{"TagInterruptedByAnother", "<b <i>x</i>", {Text("<b "), Text("x", Italic())}},
                      ParseCase{"ClosingWithValue", "<b>x</b=1>", {Text("x</b=1>", Bold())}}),
    CaseName);

// Random strings, heavy on the characters tags are made of and with broken UTF-8, must parse and
// lay out without a crash (the sanitizers watch), and the spans must keep their promises.
TEST(RichTextFuzz, GarbageNeverBreaksTheParserOrTheLayout) {
    // \xC3\xA9 is one character in UTF-8, but the bytes are drawn singly, so its halves come
    // apart. \xFF occurs in no valid UTF-8 at all.
    const std::string alphabet = "<>/=#\"bBicolrszeptamn 0123456789ABCDEFabcdef.\n-\xC3\xA9\xFF\x80";
    // The fixed seed repeats the same strings on each run with one standard library. The
    // distributions may give others on a different library, so a failure prints its markup.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 80);
    const Platform::ApproximateFontMetrics metrics;
    const std::vector<std::string> fragments = {"<b>",      "</b>",      "<color=#12AB34>",
                                                "</color>", "<size=20>", "<sprite name=x>", "<sprite=\"x\" index=1>",
                                                "</size>",  "<i>",       "</i>"};
    for (int round = 0; round < 3000; ++round) {
        std::string markup;
        for (std::size_t n = length(random); n > 0; --n) {
            // Odd rounds string whole tags together, which reaches deep and crossed nesting; even
            // rounds use single characters, which mostly gives broken tags. `pick` spans the
            // alphabet, so the remainder brings it down to the ten fragments.
            markup += round % 2 ? fragments[pick(random) % fragments.size()]
                                : std::string(1, alphabet[pick(random)]);
            // One more random character after each piece puts text between the tags or spoils the
            // next one. A string has at most 80 such steps.
            markup += alphabet[pick(random)];
        }
        const auto spans = RichText::Parse(markup);
        std::size_t shown = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            // Only a sprite may come without text; an empty text span would show nothing.
            ASSERT_TRUE(spans[i].IsSprite() || !spans[i].text.empty()) << markup;
            // Two text spans in a row must differ in style, or they should have been one. Sprites
            // are exempt, because each keeps its own span.
            if (i > 0 && !spans[i].IsSprite() && !spans[i - 1].IsSprite()) {
                ASSERT_NE(spans[i].style, spans[i - 1].style) << "unmerged neighbours in " << markup;
            }
            shown += spans[i].text.size();
        }
        // Markup is either dropped or kept as written, so the text can never be longer than the
        // input it came from.
        ASSERT_LE(shown, markup.size()) << markup;
        // No exact size is expected here. Whatever the sizes in tags and the broken bytes add up
        // to, the result must not become NaN or infinite.
        const auto size = Platform::TextLayout::Measure(spans, {}, 120, metrics);
        ASSERT_TRUE(std::isfinite(size.x) && std::isfinite(size.y)) << markup;
    }
}

} // namespace
