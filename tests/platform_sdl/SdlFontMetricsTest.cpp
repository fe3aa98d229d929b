/*
 * Checks the text measurements of SdlFontMetrics in three settings: with the system's DejaVu
 * fonts, with a display scale of 2, and with a font folder that does not exist, where the log is
 * captured too. The last test closes the loop by drawing a run of text offscreen and comparing
 * where its ink ends with the width the back-end's own metrics give.
 */
#include "platform/backend/sdl/SdlFontMetrics.h"

#include "SdlTestContent.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>

namespace {

using Platform::ApproximateFontMetrics;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SdlFontMetrics;
using Platform::TextStyle;

constexpr const char* SAMPLE = "Gloomhall: the Matron waits";

TEST(SdlFontMetrics, BoldRunsAreWiderAndLinesTallerThanTheirPixelSize) {
    const SdlFontMetrics fonts(SdlTest::SYSTEM_FONTS);
    const TextStyle regular{20, false, false};
    const TextStyle bold{20, true, false};
    EXPECT_GT(fonts.Width(SAMPLE, bold), fonts.Width(SAMPLE, regular));
    EXPECT_GT(fonts.Width("WWWW", regular), fonts.Width("iiii", regular)); // a real font, not fixed advances
    EXPECT_GT(fonts.LineHeight(regular), 20.0f);
    EXPECT_LT(fonts.LineHeight(regular), 30.0f);
}

TEST(SdlFontMetrics, TheMonospaceFaceGivesEveryLetterOneAdvanceBoldOrNot) {
    const SdlFontMetrics fonts(SdlTest::SYSTEM_FONTS);
    for (const bool bold : {false, true}) {
        const TextStyle mono{20, bold, false, Platform::FontFamily::Mono};
        // A pixel apart at most: the last letter's ink may reach past its advance.
        EXPECT_NEAR(fonts.Width("WWWW", mono), fonts.Width("iiii", mono), 1.0f);
        // The string has 15 characters, and the hyphen and the space must take the same advance as
        // a letter.
        EXPECT_NEAR(fonts.Width("snapshot-load a", mono), 15 * fonts.Width("m", mono), 1.0f);
    }
    // The proportional face, by contrast, gives a wide letter several times a narrow one's room.
    const TextStyle sans{20, false, false};
    EXPECT_GT(fonts.Width("WWWW", sans), 2 * fonts.Width("iiii", sans));
}

TEST(SdlFontMetrics, WithoutTheMonospaceFileOnlyThatFaceIsMissing) {
    // Captures from before the metrics exist, so an error logged at any point of their life is
    // seen.
    LogCapture log;
    const SdlFontMetrics fonts("/nonexistent/fonts");
    EXPECT_EQ(fonts.Font(Platform::FontFamily::Mono, true, false, 16), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DejaVuSansMono-Bold.ttf"));
    // This name is not contained in "DejaVuSansMono-Bold.ttf", so the error expected above cannot
    // be mistaken for it.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "DejaVuSans.ttf"));
}

TEST(SdlFontMetrics, MeasuresInLogicalPixelsOnAHighDensityScreen) {
    SdlFontMetrics fonts(SdlTest::SYSTEM_FONTS);
    const TextStyle style{18, false, true};
    // Measured before the scale changes, to serve as the reference for the same style afterwards.
    const float width = fonts.Width(SAMPLE, style);
    const float lineHeight = fonts.LineHeight(style);
    fonts.SetDisplayScale(2);
    // Drawn at 36 physical pixels, measured back in logical ones: rounding apart, the same.
    EXPECT_NEAR(fonts.Width(SAMPLE, style), width, width * 0.03f);
    EXPECT_NEAR(fonts.LineHeight(style), lineHeight, 1.0f);
    int physicalWidth = 0;
    // Font takes a size in physical pixels, hence 18 * 2 = 36, and the same italic flag as the
    // style.
    TTF_SizeUTF8(fonts.Font(Platform::FontFamily::Sans, false, true, 36), SAMPLE, &physicalWidth, nullptr);
    // The halved width keeps its fraction: 501 physical pixels would measure 250.5, not a whole
    // number.
    EXPECT_FLOAT_EQ(fonts.Width(SAMPLE, style), float(physicalWidth) / 2);
}

TEST(SdlFontMetrics, WithoutFontFilesMeasuresLikeTheApproximationAndSaysSoOncePerStyle) {
    LogCapture log;
    const SdlFontMetrics fonts("/nonexistent/fonts");
    const ApproximateFontMetrics approximate;
    // Three rounds measure each of two styles in two ways, twelve calls in all, yet the log may
    // hold just two errors: a missing font has to be remembered, not reported again.
    for (int i = 0; i < 3; ++i) {
        for (const TextStyle style : {TextStyle{16, false, false}, TextStyle{16, true, false}}) {
            EXPECT_EQ(fonts.Width(SAMPLE, style), approximate.Width(SAMPLE, style));
            EXPECT_EQ(fonts.LineHeight(style), approximate.LineHeight(style));
        }
    }
    EXPECT_EQ(fonts.Font(Platform::FontFamily::Sans, false, false, 16), nullptr);
    ASSERT_EQ(log.CountOf(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DejaVuSans.ttf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DejaVuSans-Bold.ttf"));
}

TEST(SdlFontMetrics, AbsurdSizesAreKeptToWhatCanBeDrawn) {
    EXPECT_EQ(SdlFontMetrics::PhysicalSize(0, 1), 1);
    EXPECT_EQ(SdlFontMetrics::PhysicalSize(-5, 2), 1);
    // NaN fails every comparison, so a plain clamp could let it through to the conversion to a
    // whole number.
    EXPECT_EQ(SdlFontMetrics::PhysicalSize(std::numeric_limits<float>::quiet_NaN(), 1), 1);
    EXPECT_EQ(SdlFontMetrics::PhysicalSize(1e9f, 1), SdlFontMetrics::LARGEST_PIXEL_SIZE);
    // 16.4 * 2 = 32.8, which rounds to 33; cutting off the fraction would give 32.
    EXPECT_EQ(SdlFontMetrics::PhysicalSize(16.4f, 2), 33);
}

// What the layout measures is what appears: the run's ink ends where its measured width does.
class SdlTextWidthTest : public SdlTest::TestContent {};

TEST_F(SdlTextWidthTest, InkEndsAtTheMeasuredWidth) {
    auto backend = Platform::SdlBackend::Offscreen({600, 100}, 1.0 / 60.0);
    ASSERT_NE(backend, nullptr);
    const TextStyle style{32, true, false};
    Platform::DrawList list;
    list.Add(Platform::TextCommand{SAMPLE, {20, 20}, style.pixelSize, style.bold, style.italic, {}, 0});
    backend->PresentList(list);
    const SdlTest::Picture picture(*backend, Temp() / "text.png");
    ASSERT_TRUE(picture.Loaded());
    // Both edges start on the wrong side, so the first ink pixel sets them. With no ink at all,
    // left stays at the picture's width and fails the check against 24.
    int left = picture.Width();
    int right = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // The threshold leaves out the faint pixels that smoothing puts around letters.
            if (picture.At(x, y).r > 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const float measured = backend->Fonts().Width(SAMPLE, style);
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 24);
    // right is the last column with ink, so the run ends at right + 1. A measured width of 500
    // from x = 20 should end near 520.
    EXPECT_NEAR(float(right + 1), 20 + measured, 4.0f);
}

} // namespace
