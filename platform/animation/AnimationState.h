#pragma once
// AnimationState: what plays on each track of a figure. A track holds one entry at a time and a queue
// of entries to follow it; completions are reported in the order clips end. Tracks play together, their
// poses added up; a clip replacing another on a track cross-fades from it over `defaultMix` seconds.
//
// A clip that does not loop completes once, when it reaches its end, and then holds its last pose
// until something replaces it. A looping clip never completes, so a sequence ending in a loop never
// ends; a clip queued after a loop starts when the pass it is in comes to an end.

#include "platform/animation/SkeletonClipTable.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AnimationState {
public:
    static constexpr int MAX_TRACKS = 8;

    // Clips are looked up in `clips` when they are set or queued; the table must outlive the state.
    explicit AnimationState(const SkeletonClipTable& clips) : clips(clips) {}

    // Seconds of cross-fade when a clip takes over a track from another.
    float defaultMix = 0;
    // Every entry's completion, after the entry's own listeners.
    Event<const TrackEntry&> onComplete;

    // Plays the clip on the track now, dropping what played and what waited there. None (logged)
    // for an unknown clip or track, and the track is left as it was.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues the clip to start `delay` seconds after the track's last entry ends (its end, or the end
    // of the pass a loop is in); on an empty track it starts after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, double delay = 0);
    void ClearTracks();
    void ClearTrack(int track);

    std::shared_ptr<TrackEntry> Current(int track) const;
    std::optional<SkeletonClip> CurrentClip(int track) const;

    // Moves every track on by `delta` seconds, reporting completions as clips end. Entries begun by
    // listeners during the call start moving at the next one.
    void Update(double delta) { Advance(delta, std::nullopt); }
    // Every track's pose, added up.
    Pose CurrentPose() const;

    // Names the figure in the log.
    void SetOwnerName(std::string name) { owner = std::move(name); }

private:
    friend class SkeletonBase;

    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    // As Update; entries set during engine frame `heldFrame` also wait, so that a clip set anywhere in
    // a frame first moves in the next one, whichever component happens to update first.
    void Advance(double delta, std::optional<std::uint64_t> heldFrame);
    void AdvanceTrack(std::size_t index, double delta, std::optional<std::uint64_t> heldFrame);
    // Reports the completion and starts queued entries that are due, until the track is settled.
    void Settle(std::size_t index, std::shared_ptr<TrackEntry> entry);
    std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop, double delay);
    void Begin(Track& track, std::shared_ptr<TrackEntry> entry, double time);
    bool Held(const TrackEntry& entry, std::optional<std::uint64_t> heldFrame) const;

    const SkeletonClipTable& clips;
    std::vector<Track> tracks;
    std::string owner = "SkeletonAnimation";
    std::uint64_t updates = 0;
    bool updating = false;
};

} // namespace Platform
