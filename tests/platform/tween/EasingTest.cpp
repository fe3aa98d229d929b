/*
 * Pins down the easing curves: their stored numbers, their shape between the ends, their exact end
 * values and their names. Evaluate turns a time from 0 to 1 into a progress value, which back,
 * elastic and spring curves may carry outside that range on the way. A table of hand-computed
 * samples checks the middle of the curves, and a loop over the enum's names checks the ends, so a
 * newly named ease gets the end check without further work but needs its own table row.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Platform::Ease;
using Platform::Easing;
using Platform::EnumNames;

// Content and saves store eases by number, so the numbering is part of the format.
static_assert(static_cast<int>(Ease::easeSpring) == 3);
// The thirty in, out and in-out curves span 10 to 39. With none, linear, smooth and spring that
// makes the 34 names counted below.
static_assert(static_cast<int>(Ease::easeInSine) == 10);
static_assert(static_cast<int>(Ease::easeInOutBounce) == 39);
static_assert(EnumNames<Ease>::All().size() == 34);

struct Samples {
    // Progress at t = 0.25, 0.5 and 0.75. An out curve mirrors its in curve, out(t) = 1 - in(1 -
    // t), which helps to check a row: easeInBack gives -0.0641366 at 0.25, so easeOutBack gives
    // 1.0641366 at 0.75.
    Ease ease;
    float quarter;
    float half;
    float threeQuarters;
};

// Worked out by hand from each curve's definition.
constexpr Samples SAMPLES[] = {
    {Ease::easeLinear, 0.25f, 0.5f, 0.75f},
    {Ease::easeSmooth, 0.15625f, 0.5f, 0.84375f},
    {Ease::easeSpring, 0.8535534f, 1.1042069f, 0.9831471f},
    {Ease::easeInSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::easeOutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::easeInOutSine, 0.1464466f, 0.5f, 0.8535534f},
    {Ease::easeInQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::easeOutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::easeInOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::easeInCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::easeOutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::easeInOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::easeInQuart, 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::easeOutQuart, 0.68359375f, 0.9375f, 0.99609375f},
    {Ease::easeInOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Ease::easeInQuint, 0.0009765625f, 0.03125f, 0.2373046875f},
    {Ease::easeOutQuint, 0.7626953125f, 0.96875f, 0.9990234375f},
    {Ease::easeInOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Ease::easeInExpo, 0.0055243f, 0.03125f, 0.1767767f},
    {Ease::easeOutExpo, 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::easeInOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Ease::easeInCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::easeOutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::easeInOutCirc, 0.0669873f, 0.5f, 0.9330127f},
    {Ease::easeInBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::easeOutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::easeInOutBack, -0.0996818f, 0.5f, 1.0996818f},
    {Ease::easeInElastic, -0.0055243f, -0.015625f, 0.0883883f},
    {Ease::easeOutElastic, 0.9116117f, 1.015625f, 1.0055243f},
    {Ease::easeInOutElastic, 0.0119694f, 0.5f, 0.9880306f},
    {Ease::easeInBounce, 0.02734375f, 0.234375f, 0.52734375f},
    {Ease::easeOutBounce, 0.47265625f, 0.765625f, 0.97265625f},
    {Ease::easeInOutBounce, 0.1171875f, 0.5f, 0.8828125f},
};

TEST(Easing, EveryCurveMatchesItsDefinitionInBetween) {
    // Rounding the table to seven decimals costs at most 5e-8, so nearly the whole tolerance is
    // left for float arithmetic.
    constexpr float TOLERANCE = 2e-6f;
    for (const Samples& row : SAMPLES) {
        SCOPED_TRACE(EnumNames<Ease>::ToString(row.ease));
        EXPECT_NEAR(Easing::Evaluate(row.ease, 0.25f), row.quarter, TOLERANCE);
        EXPECT_NEAR(Easing::Evaluate(row.ease, 0.5f), row.half, TOLERANCE);
        EXPECT_NEAR(Easing::Evaluate(row.ease, 0.75f), row.threeQuarters, TOLERANCE);
    }
}

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const Ease ease : EnumNames<Ease>::All()) {
        // none stands at 1 even at time 0, so it can't meet the start condition.
        if (ease == Ease::none) {
            continue;
        }
        SCOPED_TRACE(EnumNames<Ease>::ToString(ease));
        // Exact on purpose. The exponential formula 2^(10t - 10) alone would give about 0.001 at t
        // = 0.
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f);
    }
}

TEST(Easing, NoneAndUnknownValuesStandAtTheEndThroughout) {
    // 5 falls into the gap between easeSpring and easeInSine, and 100 lies past the last ease.
    for (const Ease ease : {Ease::none, static_cast<Ease>(5), static_cast<Ease>(100)}) {
        for (const float t : {0.0f, 0.3f, 1.0f}) {
            EXPECT_EQ(Easing::Evaluate(ease, t), 1.0f) << static_cast<int>(ease) << " at " << t;
        }
    }
}

TEST(Easing, TimeOutsideZeroToOneIsHeldToTheEnds) {
    // Only the time is held to the range, not the result: easeOutBack still reaches 1.0876975 at t
    // = 0.5.
    EXPECT_EQ(Easing::Evaluate(Ease::easeOutBack, 1.5f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::easeInBack, -0.5f), 0.0f);
    // Past its ends the circle curve would take the root of a negative number.
    EXPECT_EQ(Easing::Evaluate(Ease::easeInCirc, 2.0f), 1.0f);
    // Here the root would be of 1 - (-1 - 1)^2 = -3.
    EXPECT_EQ(Easing::Evaluate(Ease::easeOutCirc, -1.0f), 0.0f);
    // NaN compares false with everything, so it needs a defined outcome: the start of the curve.
    EXPECT_EQ(Easing::Evaluate(Ease::easeInOutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Easing, SpringRisesInTheFirstThirdThenOvershootsAndSettles) {
    EXPECT_NEAR(Easing::Evaluate(Ease::easeSpring, 0.333333f), 1.0f, 1e-6f);
    float highest = 0;
    // Starts just past the first third, where the curve has already reached 1, so the peak found
    // belongs to the overshoot.
    for (float t = 0.34f; t < 1; t += 0.01f) {
        highest = std::max(highest, Easing::Evaluate(Ease::easeSpring, t));
    }
    EXPECT_GT(highest, 1.1f);
    EXPECT_LT(highest, 1.4f);
    // Close to 1 just before the end, so the exact 1 at t = 1 causes no visible jump.
    EXPECT_NEAR(Easing::Evaluate(Ease::easeSpring, 0.999f), 1.0f, 0.01f);
}

TEST(Easing, NamesParseToTheirValues) {
    EXPECT_EQ(EnumNames<Ease>::Parse("easeInOutQuad"), Ease::easeInOutQuad);
    EXPECT_EQ(EnumNames<Ease>::Parse("none"), Ease::none);
    EXPECT_EQ(EnumNames<Ease>::ToString(Ease::easeOutBounce), "easeOutBounce");
    // Names are case-sensitive, and an unknown one gives no value instead of a fallback ease.
    EXPECT_EQ(EnumNames<Ease>::Parse("EaseInOutQuad"), std::nullopt);
}

} // namespace
