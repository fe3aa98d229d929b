/*
 * Checks that jitter splits laid-out text into one run per visible letter, and that its movement
 * is repeatable, bounded and scaled by speed. The fixture lays out one short two-line text, and
 * Letters passes those runs through TextJitter::Apply with the settings and time a test chooses.
 * Layout has to come first, since the jittered positions start from the ones it produced. One test
 * also samples Wobble directly to bound its size and its rate of change.
 */
#include "platform/text/TextJitter.h"

#include "platform/text/ApproximateFontMetrics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Platform::JitterSettings;
using Platform::TextJitter;
using Platform::TextRun;

class TextLayoutJitter : public ::testing::Test {
protected:
    std::vector<TextRun> Letters(const JitterSettings& jitter, double time) const {
        return TextJitter::Apply(laid.runs, jitter, time, metrics);
    }

    Platform::ApproximateFontMetrics metrics;
    // "ab cd" at size 10, then "e" on a second line.
    Platform::LaidOutText laid = Platform::TextLayout::Layout(Platform::RichText::Parse("ab cd\ne"),
                                                              {.fontSize = 10}, {200, 100}, metrics);
};

TEST_F(TextLayoutJitter, EveryLetterButSpacesBecomesItsOwnRun) {
    const auto still = Letters({.enabled = true, .curveScale = 0, .angleMultiplier = 0}, 3.0);
    ASSERT_EQ(still.size(), 5u);
    // The space yields no run but keeps its width, so c starts at 3 x 5.5 = 16.5 and d at 4 x 5.5
    // = 22.
    const std::vector<std::pair<std::string, float>> expected = {
        {"a", 0}, {"b", 5.5f}, {"c", 16.5f}, {"d", 22}, {"e", 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(still[i].text, expected[i].first);
        EXPECT_FLOAT_EQ(still[i].position.x, expected[i].second) << still[i].text;
        EXPECT_FLOAT_EQ(still[i].rotationDegrees, 0);
    }
    EXPECT_FLOAT_EQ(still[4].position.y, 12);
    // Letter numbers count the space too: a is 0, b is 1, the space is 2, so c is 3 although its
    // run index is 2.
    EXPECT_EQ(still[2].firstLetter, 3u);
}

TEST_F(TextLayoutJitter, TheSameTimeGivesTheSameLettersAndTimeMovesThem) {
    const JitterSettings jitter{.enabled = true, .curveScale = 2, .angleMultiplier = 1, .speedMultiplier = 1};
    const auto first = Letters(jitter, 1.25);
    const auto again = Letters(jitter, 1.25);
    const auto later = Letters(jitter, 1.75);
    ASSERT_EQ(first.size(), again.size());
    bool moved = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].rotationDegrees, again[i].rotationDegrees);
        moved = moved || first[i].position != later[i].position;
    }
    EXPECT_TRUE(moved);
    EXPECT_NE(first[0].position.y, first[1].position.y) << "neighbouring letters wobble out of step";
}

TEST_F(TextLayoutJitter, WobbleIsSmoothBoundedAndScaledBySpeed) {
    float largestStep = 0;
    // 2000 steps of 0.005 s sample ten seconds of the curve.
    for (int step = 0; step < 2000; ++step) {
        const double t = step * 0.005;
        for (int channel = 0; channel < 3; ++channel) {
            const float now = TextJitter::Wobble(7, channel, t);
            EXPECT_LE(std::abs(now), 1.0f);
            largestStep = std::max(largestStep, std::abs(TextJitter::Wobble(7, channel, t + 0.005) - now));
        }
    }
    // Its rate of change is at most 0.6 x 2.1 + 0.4 x 3.7 = 2.74 per second.
    EXPECT_LE(largestStep, 2.74f * 0.005f + 1e-4f);

    // 0.5 x 4.0 and 1 x 2.0 both give a scaled time of exactly 2.0, so the positions below can be
    // compared for equality.
    const JitterSettings slow{
        .enabled = true, .curveScale = 3, .angleMultiplier = 2, .speedMultiplier = 0.5f};
    const JitterSettings fast{.enabled = true, .curveScale = 3, .angleMultiplier = 2, .speedMultiplier = 1};
    const auto atHalfSpeed = Letters(slow, 4.0);
    const auto atFullSpeed = Letters(fast, 2.0);
    for (std::size_t i = 0; i < atHalfSpeed.size(); ++i) {
        EXPECT_EQ(atHalfSpeed[i].position, atFullSpeed[i].position);
        EXPECT_LE(std::abs(atHalfSpeed[i].rotationDegrees), 2 * TextJitter::BASE_ANGLE_DEGREES);
    }
}

} // namespace
