/*
 * Maps progress to an eased value through a table of function pointers, searched by ease. Many
 * entries are built from a single "in" formula by the OutOf and InOutOf templates; others, such as
 * the elastic ones, are written out. Evaluate deals with both ends itself, so the formulas get a t
 * strictly between 0 and 1 from it and need not hit the end values exactly.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Platform {
namespace {

using Curve = float (*)(float);

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;             // the classic 10% overshoot
constexpr float BACK_IN_OUT = BACK * 1.525f; // the same overshoot over each half
constexpr float ELASTIC = 2 * PI / 3;        // one swing per third of the period
constexpr float ELASTIC_IN_OUT = 2 * PI / 4.5f;
constexpr float SPRING_RISE = 0.333333f;   // the framework's spring: rise for a third,
constexpr float SPRING_SETTLE = 0.666667f; // then overshoot and settle

// Most curves are one "in" curve; "out" plays it backwards and "in-out" plays both halves.
template <Curve In> float OutOf(float t) {
    // Quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1 - In(1 - t);
}
template <Curve In> float InOutOf(float t) {
    // The halves meet at 0.5 because In(1) is 1. Quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

template <int N> float InPower(float t) {
    return std::pow(t, static_cast<float>(N));
}
float InSine(float t) {
    return 1 - std::cos(t * PI / 2);
}
float InExpo(float t) {
    return std::exp2(10 * t - 10);
}
float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
// Below 0 until t passes about 0.63, so the eased value first moves away from its goal.
float InBack(float t) {
    return (BACK + 1) * t * t * t - BACK * t * t;
}

// Not built with InOutOf, since halving InBack would halve its overshoot too; the larger constant
// makes up for it.
float InOutBack(float t) {
    const float u = 2 * t;
    return t < 0.5f ? u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2
                    : ((u - 2) * (u - 2) * ((BACK_IN_OUT + 1) * (u - 2) + BACK_IN_OUT) + 2) / 2;
}

float InElastic(float t) {
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ELASTIC);
}
float OutElastic(float t) {
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC) + 1;
}
// The sine is -1 at 0.5, which brings both branches to 0.5 there.
float InOutElastic(float t) {
    const float swing = std::sin((20 * t - 11.125f) * ELASTIC_IN_OUT);
    return t < 0.5f ? -std::exp2(20 * t - 10) * swing / 2 : std::exp2(10 - 20 * t) * swing / 2 + 1;
}

// Four arcs of one parabola, each reaching 1 where it meets the next, since N is D squared. The
// second runs from 1 / D to 2 / D, dips to 0.75 at its middle and climbs back by 0.25.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) {
        return N * t * t;
    }
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

float Spring(float t) {
    if (t < SPRING_RISE) {
        return (1 - std::cos(3 * std::numbers::pi_v<float> * t)) / 2;
    }
    const float u = std::clamp((t - SPRING_RISE) / SPRING_SETTLE, 0.0f, 1.0f);
    // Ends near 1.003 rather than 1; Evaluate supplies the exact 1.
    return 1 + 0.4f * std::sin(8 * u) / std::exp(5 * u);
}

// The count must match the rows: a missing row would be filled with `none` and a null curve, which
// the assertion below rejects.
constexpr std::array<std::pair<Ease, Curve>, 33> CURVES{{
    {Ease::easeLinear, [](float t) { return t; }},
    {Ease::easeSmooth, Smooth},
    {Ease::easeSpring, Spring},
    {Ease::easeInSine, InSine},
    {Ease::easeOutSine, OutOf<InSine>},
    {Ease::easeInOutSine, InOutOf<InSine>},
    {Ease::easeInQuad, InPower<2>},
    {Ease::easeOutQuad, OutOf<InPower<2>>},
    {Ease::easeInOutQuad, InOutOf<InPower<2>>},
    {Ease::easeInCubic, InPower<3>},
    {Ease::easeOutCubic, OutOf<InPower<3>>},
    {Ease::easeInOutCubic, InOutOf<InPower<3>>},
    {Ease::easeInQuart, InPower<4>},
    {Ease::easeOutQuart, OutOf<InPower<4>>},
    {Ease::easeInOutQuart, InOutOf<InPower<4>>},
    {Ease::easeInQuint, InPower<5>},
    {Ease::easeOutQuint, OutOf<InPower<5>>},
    {Ease::easeInOutQuint, InOutOf<InPower<5>>},
    {Ease::easeInExpo, InExpo},
    {Ease::easeOutExpo, OutOf<InExpo>},
    {Ease::easeInOutExpo, InOutOf<InExpo>},
    {Ease::easeInCirc, InCirc},
    {Ease::easeOutCirc, OutOf<InCirc>},
    {Ease::easeInOutCirc, InOutOf<InCirc>},
    {Ease::easeInBack, InBack},
    {Ease::easeOutBack, OutOf<InBack>},
    {Ease::easeInOutBack, InOutBack},
    {Ease::easeInElastic, InElastic},
    {Ease::easeOutElastic, OutElastic},
    {Ease::easeInOutElastic, InOutElastic},
    {Ease::easeInBounce, OutOf<OutBounce>},
    {Ease::easeOutBounce, OutBounce},
    {Ease::easeInOutBounce, InOutOf<OutOf<OutBounce>>},
}};

constexpr std::size_t NO_CURVE = CURVES.size();

constexpr std::size_t CurveIndex(Ease ease) {
    for (std::size_t i = 0; i < CURVES.size(); ++i) {
        if (CURVES[i].first == ease) {
            return i;
        }
    }
    return NO_CURVE;
}

// Every named ease but `none` has its curve.
static_assert([] {
    for (const Ease ease : EnumNames<Ease>::All()) {
        if ((CurveIndex(ease) == NO_CURVE) != (ease == Ease::none)) {
            return false;
        }
    }
    return true;
}());

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    const std::size_t index = CurveIndex(ease);
    // Checked before t, so `none` gives 1 even at 0.
    if (index == NO_CURVE) {
        return 1;
    }
    if (!(t > 0)) {
        return 0; // not a number lands here too
    }
    return t >= 1 ? 1 : CURVES[index].second(t);
}

} // namespace Platform
