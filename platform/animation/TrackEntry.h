#pragma once
// TrackEntry: one play of a clip on a track of an animation state: where it is, what it cross-fades
// from, and the completion it reports.

#include "platform/animation/Pose.h"
#include "platform/animation/SkeletonClip.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>

namespace Platform {

class TrackEntry {
public:
    // The slack of every time comparison, as timed waits have: thirty 1/60 s frames reach half a second.
    static constexpr double TIME_SLACK = 1e-9;

    TrackEntry(SkeletonClip clip, int trackIndex, bool loop, double delay)
        : clip(std::move(clip)), trackIndex(trackIndex), loop(loop), delay(delay) {}

    const SkeletonClip& Clip() const { return clip; }
    int TrackIndex() const { return trackIndex; }
    bool Loop() const { return loop; }
    double Delay() const { return delay; }
    // Seconds since the entry began to play; negative while the delay it was queued with runs.
    double TrackTime() const { return trackTime; }
    // Where in its clip the entry is: wrapping round for a loop, held at the end otherwise.
    double AnimationTime() const;
    bool IsComplete() const { return complete; }
    // Its clip's pose now, blended from the entry it replaced while the mix lasts.
    Pose CurrentPose() const;

    // Raised once, when a clip that does not loop reaches its end; a looping entry never completes.
    Event<const TrackEntry&> onComplete;

private:
    friend class AnimationState;

    void Step(double delta);
    bool DueToComplete() const;

    SkeletonClip clip;
    int trackIndex;
    bool loop;
    double delay;
    double trackTime = 0;
    double startAfter = 0; // on the clock of the entry before it, when it waits in a queue
    bool complete = false;
    std::shared_ptr<TrackEntry> mixingFrom;
    double mixTime = 0;
    double mixDuration = 0;
    std::uint64_t createdFrame = 0;
    std::uint64_t createdInUpdate = 0; // the state's update that made it, 0 outside updates
};

} // namespace Platform
