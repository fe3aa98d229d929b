/*
 * Checks how a label turns its marked-up text into text and quad commands, how it measures and
 * sizes itself, and when it lays its text out again. The fixture draws one label straight into a
 * list, without the renderer, so the list holds that label's commands alone. Positions are worked
 * out from the label's corner at (10, 20) and the fixed letter widths of the headless fonts. The
 * sprite fixtures add a registered sprite set and a log capture for warnings about missing art.
 */
#include "platform/ui/Label.h"

#include "UiTest.h"
#include "platform/services/Log.h"
#include "platform/text/SpriteAssets.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::DrawList;
using Platform::Label;
using Platform::QuadCommand;
using Platform::TextCommand;
using Platform::Vector2;

class LabelTest : public UiTest::UiFixture {
protected:
    DrawList Draw() const {
        DrawList list;
        Platform::DrawContext context{nullptr, engine.ScreenSize(), &Label::Fonts(), &list};
        label.Draw(context);
        return list;
    }
    static std::vector<TextCommand> Texts(const DrawList& list) {
        std::vector<TextCommand> texts;
        for (const auto& command : list.commands) {
            if (const auto* text = std::get_if<TextCommand>(&command.shape)) {
                texts.push_back(*text);
            }
        }
        return texts;
    }

    // 200 x 100, its top left at (10, 20) on the 540 x 960 canvas.
    Platform::Object& object = Node("Label", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}});
    Label& label = object.AddComponent<Label>();
};

std::vector<std::string> SpritesDrawn(const DrawList& list) {
    std::vector<std::string> sprites;
    for (const auto& command : list.commands) {
        if (const auto* quad = std::get_if<QuadCommand>(&command.shape)) {
            sprites.push_back(quad->sprite);
        }
    }
    return sprites;
}

// The set "Coins" holds a sheet of two coin pictures and a key.
class LabelSprites : public LabelTest {
protected:
    LabelSprites() {
        Platform::SpriteAssets::Register({"Coins", {{"coin", {"coin_gold", "coin_silver"}}, {"key", {"item_key"}}}});
        label.fontSize = 10;
    }
    // The registry is shared by the whole process, so the set must be removed or later tests would
    // still find it.
    ~LabelSprites() override { Platform::SpriteAssets::Clear(); }

    Platform::LogCapture log;
};

struct SpriteCase {
    const char* name;
    const char* spriteAsset;
    const char* text;
    std::vector<std::string> drawn;
    const char* warning; // "" for none
};

// Lets GoogleTest print a failing case by name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const SpriteCase& c) {
    return out << c.name;
}

// LabelSprites already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class LabelSpriteArt : public LabelSprites, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(LabelSpriteArt, InlineSpritesFindTheirArtThroughTheLabelsSet) {
    label.spriteAsset = GetParam().spriteAsset;
    label.text = GetParam().text;
    // The draw comes before the log is read, because looking up the art is what raises the
    // warning.
    EXPECT_EQ(SpritesDrawn(Draw()), GetParam().drawn);
    const std::string warning = GetParam().warning;
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), warning.empty() ? 0u : 1u);
    if (!warning.empty()) {
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, warning)) << warning;
    }
}

// The sheet holds pictures 0 and 1, so index 2 is the first one past its end. The names end up in
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    LabelTest, LabelSpriteArt,
    ::testing::Values(
        SpriteCase{"FirstPictureByDefault", "Coins", "<sprite name=coin>", {"coin_gold"}, ""},
        SpriteCase{"PictureOfASheet", "Coins", R"(x<sprite="coin" index=1>)", {"coin_silver"}, ""},
        SpriteCase{"TwoSpritesInOrder", "Coins", R"(<sprite="key" index=0> <sprite="coin" index=0>)",
                   {"item_key", "coin_gold"}, ""},
        SpriteCase{"IndexPastTheSheet", "Coins", R"(<sprite="coin" index=2>)", {},
                   "Sprite set Coins has no sprite coin index 2"},
        SpriteCase{"NameTheSetLacks", "Coins", R"(<sprite="gem" index=0>)", {},
                   "Sprite set Coins has no sprite gem index 0"},
        SpriteCase{"UnknownSet", "Gems", R"(<sprite="coin" index=0>)", {}, "No sprite set Gems for sprite coin index 0"},
        SpriteCase{"WithoutASetTheNameIsTheArt", "", "<sprite name=coin>", {"coin"}, ""},
        SpriteCase{"WithoutASetNoSheet", "", R"(<sprite="coin" index=1>)", {},
                   "A label without a sprite set has no sprite coin index 1"},
        SpriteCase{"BadIndexIsShownAsText", "Coins", R"(<sprite="coin" index=x>)", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelSprites, AMissingSpriteWarnsOnceTakesNoRoomAndTheRestIsDrawn) {
    label.spriteAsset = "Coins";
    label.text = R"(a<sprite="gem" index=0>b)";
    // Three rounds of drawing and measuring, and then a new text with the same missing sprite,
    // still add up to one warning.
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        label.PreferredSize(Platform::Axis::Horizontal);
    }
    label.text = R"(ab<sprite="gem" index=0>)";
    const auto texts = Texts(Draw());
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_FLOAT_EQ(label.PreferredSize(Platform::Axis::Horizontal), label.Measure("ab").x);
}

TEST_F(LabelSprites, ChangingTheSetOrItsContentLaysTheTextOutAgain) {
    label.spriteAsset = "Coins";
    label.text = "<sprite name=coin>";
    EXPECT_EQ(SpritesDrawn(Draw()), std::vector<std::string>{"coin_gold"});
    // Registering under the same name replaces the set. The label's own fields have not changed,
    // so it has to notice the new content by itself.
    Platform::SpriteAssets::Register({"Coins", {{"coin", {"coin_copper"}}}});
    EXPECT_EQ(SpritesDrawn(Draw()), std::vector<std::string>{"coin_copper"});
    label.spriteAsset = "Gems";
    EXPECT_TRUE(SpritesDrawn(Draw()).empty());
}

TEST_F(LabelTest, DrawsOneCommandPerRunFromTheRectanglesTopLeft) {
    label.text = "Hi <b>there</b>";
    label.fontSize = 10;
    label.color = {0.5f, 0.5f, 0.5f, 1};
    const auto texts = Texts(Draw());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Hi ");
    EXPECT_EQ(texts[0].position, (Vector2{10, 20}));
    EXPECT_EQ(texts[0].color, label.color);
    EXPECT_EQ(texts[1].text, "there");
    EXPECT_TRUE(texts[1].bold);
    // At size 10 a plain letter advances 5.5, and the space after "Hi" counts as a letter, so the
    // second run starts at 26.5.
    EXPECT_FLOAT_EQ(texts[1].position.x, 10 + 3 * 5.5f);
}

TEST_F(LabelTest, AMonospaceLabelDrawsInThatFaceWithOneAdvancePerLetter) {
    label.text = "Wi <b>Wi</b> x";
    label.fontSize = 10;
    label.family = Platform::FontFamily::Mono;
    const auto texts = Texts(Draw());
    ASSERT_EQ(texts.size(), 3u);
    for (const TextCommand& text : texts) {
        EXPECT_EQ(text.family, Platform::FontFamily::Mono) << text.text;
    }
    // Headless, each letter (bold ones too) advances 0.6 of the size: "Wi " then "Wi" then " x".
    EXPECT_FLOAT_EQ(texts[1].position.x, 10 + 3 * 6.0f);
    EXPECT_FLOAT_EQ(texts[2].position.x, 10 + 5 * 6.0f);
}

TEST_F(LabelTest, CanvasUnitsBecomeScreenPixels) {
    backend.SetScreenSize({1080, 1920});
    canvasObject.AddComponent<Platform::CanvasScaler>();
    label.text = "ab\ncd";
    label.fontSize = 10;
    const auto texts = Texts(Draw());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].position, (Vector2{20, 40}));
    EXPECT_FLOAT_EQ(texts[0].pixelSize, 20);
    // A line is 1.2 times the font size, 12 units here, which the scale of 2 turns into 24 pixels.
    EXPECT_EQ(texts[1].position, (Vector2{20, 40 + 2 * 12}));
}

TEST_F(LabelTest, ColourTagsKeepTheirHueButFadeWithTheLabelAndItsGroups) {
    label.text = "<color=#FF0000>red</color> plain";
    label.color = Platform::Color{1, 1, 1, 0.5f};
    canvasObject.AddComponent<Platform::CanvasGroup>().alpha = 0.5f;
    const auto texts = Texts(Draw());
    ASSERT_EQ(texts.size(), 2u);
    // The tag replaces the label's hue but not its alpha: 0.5 from the label times 0.5 from the
    // group gives 0.25.
    EXPECT_EQ(texts[0].color, (Platform::Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(texts[1].color, (Platform::Color{1, 1, 1, 0.25f}));

    canvasObject.GetComponent<Platform::CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().commands.empty()) << "a faded-out group draws nothing";
}

TEST_F(LabelTest, InlineSpritesAreQuadsOneLineHigh) {
    label.text = "x<sprite name=coin>";
    label.fontSize = 10;
    const DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& quad = std::get<QuadCommand>(list.commands[1].shape);
    EXPECT_EQ(quad.sprite, "coin");
    // The picture follows the 5.5 wide "x" and is as wide and high as the line, 1.2 * 10 = 12.
    EXPECT_EQ(quad.rect, (Platform::PixelRect{10 + 5.5f, 20, 12, 12}));
}

TEST_F(LabelTest, AnUnchangedLabelIsNotLaidOutAgain) {
    label.text = "Gold: 12";
    Draw();
    label.PreferredSize(Platform::Axis::Vertical);
    // Drawing, measuring and three idle frames share the layout made by the first Draw.
    engine.Run(3);
    Draw();
    EXPECT_EQ(label.LayoutCount(), 1u);

    label.color = Platform::Color{1, 0, 0, 1};
    label.SetTint({0.5f, 0.5f, 0.5f, 1});
    Draw();
    EXPECT_EQ(label.LayoutCount(), 1u) << "colours are applied when drawing";

    label.text = "Gold: 13";
    Draw();
    EXPECT_EQ(label.LayoutCount(), 2u);
    label.fontSize = 20;
    Draw();
    EXPECT_EQ(label.LayoutCount(), 3u);
    // A new width can change the wrapping, so it costs one layout; the second Draw reuses it.
    RectOf(object).sizeDelta.x = 150;
    Draw();
    Draw();
    EXPECT_EQ(label.LayoutCount(), 4u);
}

TEST_F(LabelTest, AutoSizeFillsTheBoxAndIsKeptWithTheLayout) {
    label.text = "aaaa";
    label.wrap = false;
    label.autoSize = true;
    label.autoSizeMin = 10;
    label.autoSizeMax = 80;
    RectOf(object).sizeDelta = {110, 1000};
    // Four letters at 0.55 of the size fill 110 when the size is 50, and the height is no limit.
    // In the second box the height decides: 30 / 1.2 = 25.
    EXPECT_EQ(label.ResolvedFontSize(), 50);
    EXPECT_FLOAT_EQ(Texts(Draw())[0].pixelSize, 50);
    RectOf(object).sizeDelta = {1000, 30};
    EXPECT_EQ(label.ResolvedFontSize(), 25);
}

TEST_F(LabelTest, PrefersItsTextOnOneLineAndItsWrappedHeight) {
    label.text = "aaa bbb ccc";
    label.fontSize = 10;
    // "aaa bbb" takes 7 * 5.5 = 38.5 and fits in 40, so "ccc" wraps to a second line. The
    // preferred width ignores the box and counts all 11 letters on one line.
    RectOf(object).sizeDelta.x = 40;
    EXPECT_FLOAT_EQ(label.PreferredSize(Platform::Axis::Horizontal), 11 * 5.5f);
    EXPECT_FLOAT_EQ(label.PreferredSize(Platform::Axis::Vertical), 2 * 12);
    // Bold letters advance 6 at size 10, so two of them take 12 where plain ones would take 11.
    EXPECT_EQ(label.Measure("<b>ab</b>"), (Vector2{12, 12}));
}

TEST_F(LabelTest, JitterDrawsEveryLetterOnItsOwn) {
    label.text = "ab c";
    label.jitter = {.enabled = true, .curveScale = 2, .angleMultiplier = 1, .speedMultiplier = 1};
    const auto texts = Texts(Draw());
    // The space gets no command of its own. The letters are split and turned while drawing, so the
    // text is laid out only once.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].text, "c");
    EXPECT_NE(texts[0].rotationDegrees, 0);
    EXPECT_EQ(label.LayoutCount(), 1u);
}

TEST_F(LabelTest, AMaskClipsWhatItHolds) {
    Platform::Object& mask = Node("Mask", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}});
    mask.AddComponent<Platform::RectMask>();
    object.SetParent(&mask);
    label.text = "x";
    const DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    // The clip is the mask's rectangle, not the label's, which reaches well beyond it.
    EXPECT_EQ(list.commands[0].clip, (Platform::PixelRect{0, 0, 100, 50}));
}

TEST_F(LabelTest, OutsideAnEnabledCanvasNothingIsDrawn) {
    label.text = "x";
    // Draw is called directly here, so it is the label itself that has to check its canvas.
    canvas.SetEnabled(false);
    EXPECT_TRUE(Draw().commands.empty());
}

} // namespace
