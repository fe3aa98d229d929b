/*
 * Keeps the clocks of one play of a clip and derives its pose from them, cross-fade included.
 */
#include "platform/animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace Platform {
double TrackEntry::AnimationTime() const {
    const double time = std::max(0.0, trackTime);
    if (!loop) {
        return std::min(time, clip.duration);
    }
    // The slack counts a pass that rounding left a hair short: at 0.9999999999 of a 1 s clip,
    // passes is 1 and the max lifts the tiny negative rest to 0.
    const double passes = std::floor((time + TIME_SLACK) / clip.duration);
    return std::max(0.0, time - passes * clip.duration);
}

Pose TrackEntry::CurrentPose() const {
    const Pose own = trackTime < 0 ? Pose{} : Pose::Sample(clip, AnimationTime());
    if (!mixingFrom) {
        return own;
    }
    return Pose::Blend(mixingFrom->CurrentPose(), own, static_cast<float>(mixTime / mixDuration));
}

void TrackEntry::Step(double delta) {
    trackTime += delta;
    if (!mixingFrom) {
        return;
    }
    // Moves the old entry's trackTime but not its mixTime, so a fade it was itself in keeps its
    // share.
    mixingFrom->trackTime += delta;
    mixTime += delta;
    if (mixTime + TIME_SLACK >= mixDuration) {
        mixingFrom.reset();
    }
}

bool TrackEntry::DueToComplete() const {
    return !loop && !complete && trackTime + TIME_SLACK >= clip.duration;
}

} // namespace Platform
