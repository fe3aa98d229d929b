#include "platform/animation/Pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int SHAKE_SWINGS = 6;     // side-to-side swings in one pass of a shake
constexpr float LUNGE_SNAP = 0.6f;  // below 1 the lunge goes out fast and comes back slowly
constexpr float FALL_DEGREES = -90; // tipping backwards, away from where the sprite faces
constexpr float FALL_DROP = 0.25f;  // world units the fallen figure sinks per unit of amplitude

} // namespace

Pose Pose::Sample(const SkeletonClip& clip, double time) {
    const float p = std::clamp(static_cast<float>(time / clip.duration), 0.0f, 1.0f);
    const float a = clip.amplitude;
    Pose pose;
    switch (clip.pose) {
    case PoseKind::bob:
        // Starts and ends at rest with no speed, so a looping idle breathes without a jolt.
        pose.offset.y = a * 0.5f * (1 - std::cos(2 * PI * p));
        break;
    case PoseKind::lunge:
        pose.offset.x = a * std::sin(PI * std::pow(p, LUNGE_SNAP));
        break;
    case PoseKind::shake:
        pose.offset.x = a * std::sin(2 * PI * SHAKE_SWINGS * p) * (1 - p);
        break;
    case PoseKind::flash:
        pose.flash = std::min(1.0f, a * std::sin(PI * p));
        pose.tint = clip.color;
        break;
    case PoseKind::fade:
        pose.alpha = std::clamp(1 - a * p, 0.0f, 1.0f);
        break;
    case PoseKind::fall:
        pose.rotation = a * FALL_DEGREES * p * p;
        pose.offset.y = -a * FALL_DROP * p * p;
        break;
    }
    return pose;
}

Pose Pose::Blend(const Pose& from, const Pose& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    const auto mix = [w](float a, float b) { return Lerp(a, b, w); };
    // The tint goes with whichever pose flashes harder, so a flash fading out keeps its colour.
    const Color tint = from.flash * (1 - w) > to.flash * w ? from.tint : to.tint;
    return {{mix(from.offset.x, to.offset.x), mix(from.offset.y, to.offset.y)},
            mix(from.rotation, to.rotation),
            mix(from.flash, to.flash),
            tint,
            mix(from.alpha, to.alpha)};
}

Pose Pose::Combined(const Pose& other) const {
    return {offset + other.offset, rotation + other.rotation, std::max(flash, other.flash),
            other.flash > flash ? other.tint : tint, alpha * other.alpha};
}

} // namespace Platform
