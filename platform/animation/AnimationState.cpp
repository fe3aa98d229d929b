/*
 * Keeps and advances the entries playing on each track. Setting or queuing a clip makes an entry
 * through NewEntry; a queued one gets a start time on the clock of the entry before it. Advance
 * steps each track's current entry, then Settle raises completions and begins what is due.
 * Listeners run inside Settle and may change the tracks, so tracks are looked up again by index
 * after each completion.
 */
#include "platform/animation/AnimationState.h"

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Platform {
namespace {

std::uint64_t CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().GetClock().frameCount : 0;
}

// When, on its own clock, an entry reaches the end of the pass it is in; 0 is its start.
double EndOfPass(const TrackEntry& entry, double time) {
    const double duration = entry.Clip().duration;
    if (!entry.Loop()) {
        // A clip already holding its last pose counts as ending now; its plain duration would put
        // the follower's start in the past and skip the follower's beginning.
        return std::max(duration, time);
    }
    // A 2 second loop at time 3 ends its pass at 4, and at time 4 the next end is 6. The slack
    // counts a time a hair short of a boundary as having reached it.
    return duration * (1 + std::floor(std::max(0.0, time) / duration + TrackEntry::TIME_SLACK));
}

} // namespace

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = NewEntry(track, name, loop, 0);
    if (entry) {
        Track& playing = tracks[static_cast<std::size_t>(track)];
        // The first waiting entry was timed on the clock of the entry being replaced, so the queue
        // goes with it.
        playing.queue.clear();
        Begin(playing, entry, 0);
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         double delay) {
    auto entry = NewEntry(track, name, loop, delay);
    if (!entry) {
        return nullptr;
    }
    Track& queued = tracks[static_cast<std::size_t>(track)];
    if (!queued.current) {
        // Nothing to follow or to cross-fade from: it waits out its delay in place.
        entry->trackTime = -entry->delay;
        queued.current = entry;
        return entry;
    }
    // The last entry in the queue has not started yet, so its pass ends one clip after its start.
    const bool afterCurrent = queued.queue.empty();
    const TrackEntry& last = afterCurrent ? *queued.current : *queued.queue.back();
    // Behind a 2 second loop at time 3, a delay of 0.5 gives 4.5 on that loop's clock; behind a
    // waiting 1 second clip it gives 1.5 on that clip's own clock.
    entry->startAfter = EndOfPass(last, afterCurrent ? last.trackTime : 0) + entry->delay;
    queued.queue.push_back(entry);
    return entry;
}

// A listener may call this during Advance, so both the loop there and the one in Settle check the
// track count again.
void AnimationState::ClearTracks() {
    tracks.clear();
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks.size()) {
        // The slot is emptied but stays, so higher tracks keep their indexes.
        tracks[static_cast<std::size_t>(track)] = Track{};
    }
}

std::shared_ptr<TrackEntry> AnimationState::Current(int track) const {
    const bool known = track >= 0 && static_cast<std::size_t>(track) < tracks.size();
    return known ? tracks[static_cast<std::size_t>(track)].current : nullptr;
}

std::optional<SkeletonClip> AnimationState::CurrentClip(int track) const {
    const auto entry = Current(track);
    return entry ? std::optional(entry->Clip()) : std::nullopt;
}

Pose AnimationState::CurrentPose() const {
    Pose pose;
    for (const Track& track : tracks) {
        if (track.current) {
            // Offsets and rotations add, alphas multiply, and the stronger flash brings its tint;
            // on a tie the lower track's tint stays.
            pose = pose.Combined(track.current->CurrentPose());
        }
    }
    return pose;
}

void AnimationState::Advance(double delta, std::optional<std::uint64_t> heldFrame) {
    // Counted before any track moves, so entries that listeners make in this pass carry its number
    // and Held can tell them apart.
    ++updates;
    updating = true;
    // By index: listeners may add tracks or clear them while this runs.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        AdvanceTrack(i, delta, heldFrame);
    }
    updating = false;
}

void AnimationState::AdvanceTrack(std::size_t index, double delta, std::optional<std::uint64_t> heldFrame) {
    std::shared_ptr<TrackEntry> entry = tracks[index].current;
    if (!entry || Held(*entry, heldFrame)) {
        return;
    }
    entry->Step(delta);
    Settle(index, std::move(entry));
}

void AnimationState::Settle(std::size_t index, std::shared_ptr<TrackEntry> entry) {
    // A listener may replace or clear the track; then what it set up is left alone.
    while (index < tracks.size() && tracks[index].current == entry) {
        if (entry->DueToComplete()) {
            // Marked before the listeners run, so they see it finished. The loop then starts over,
            // since a listener may have replaced the entry or queued a follower.
            entry->complete = true;
            entry->onComplete.Raise(*entry);
            onComplete.Raise(*entry);
            continue;
        }
        Track& track = tracks[index];
        if (track.queue.empty() ||
            entry->trackTime + TrackEntry::TIME_SLACK < track.queue.front()->startAfter) {
            return;
        }
        std::shared_ptr<TrackEntry> next = std::move(track.queue.front());
        track.queue.pop_front();
        // The time past the due moment goes to the follower: due at 2.0 and reached at 2.03, it
        // begins at 0.03. The loop then checks it too, so one long step can run through several
        // short clips.
        const double overshoot = std::max(0.0, entry->trackTime - next->startAfter);
        Begin(track, next, overshoot);
        entry = std::move(next);
    }
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop,
                                                     double delay) {
    // Track and clip are both checked before the vector grows, so a refused request changes
    // nothing.
    if (track < 0 || track >= MAX_TRACKS) {
        Log::Error(fmt::format("{}: no track {} (tracks are 0 to {})", owner, track, MAX_TRACKS - 1));
        return nullptr;
    }
    const SkeletonClip* clip = clips.Find(name);
    if (!clip) {
        Log::Error(fmt::format("{}: no clip '{}' in its clip table", owner, name));
        return nullptr;
    }
    if (tracks.size() <= static_cast<std::size_t>(track)) {
        tracks.resize(static_cast<std::size_t>(track) + 1);
    }
    auto entry = std::make_shared<TrackEntry>(*clip, track, loop, std::max(0.0, delay));
    entry->createdFrame = CurrentFrame();
    // Updates count from 1 once Advance runs, so 0 never matches in Held.
    entry->createdInUpdate = updating ? updates : 0;
    return entry;
}

void AnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry, double time) {
    if (track.current && defaultMix > 0) {
        entry->mixingFrom = std::move(track.current);
        // One cross-fade at a time: what the old entry was fading from is dropped.
        entry->mixingFrom->mixingFrom.reset();
        entry->mixDuration = defaultMix;
        // The cross-fade starts with the same overshoot as the clip, keeping the two in step.
        entry->mixTime = time;
    }
    entry->trackTime = time;
    track.current = std::move(entry);
}

// The first test also holds an entry that a listener put on a later track, which the same pass has
// yet to reach. The second applies only when a frame is given, which Update does not do.
bool AnimationState::Held(const TrackEntry& entry, std::optional<std::uint64_t> heldFrame) const {
    return entry.createdInUpdate == updates || (heldFrame && entry.createdFrame == *heldFrame);
}

} // namespace Platform
