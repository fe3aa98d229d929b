/*
 * Plays a numbered track as a chain of clips, where each clip's completion starts the next.
 * RunAnimation replaces the chain and StartClip moves along it until the list runs out. The
 * sequence number ties each completion listener to the run that added it.
 */
#include "game/characters/SkeletalAnimationWrapper.h"

void SkeletalAnimationWrapper::AfterEnable() {
    // The pose and the mix are set on the first enable only, so enabling again leaves the
    // skeleton's state as it was.
    if (!inited && uiSkeleton) {
        uiSkeleton->SetToSetupPose();
        uiSkeleton->State().defaultMix = defaultMixValue;
    }
    if (defaultTrackWhenEnabled >= 0) {
        RunAnimation(defaultTrackWhenEnabled);
    }
    inited = true;
}

void SkeletalAnimationWrapper::OnDisable() {
    if (disabledCallback) {
        disabledCallback();
    }
}

void SkeletalAnimationWrapper::RunAnimation(int trackIndex, SubTrackAction onCompletedAnimation) {
    const bool known = trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < animationTracks.size();
    if (!known || trackIndex == recentTrack || !uiSkeleton) {
        return;
    }
    // Storing -1 lets the same track start again. Otherwise, enabling again with the default track
    // still the recent one changes nothing.
    recentTrack = resetAnimationWhenDisabled ? -1 : trackIndex;
    uiSkeleton->State().ClearTracks();
    playing = animationTracks[static_cast<std::size_t>(trackIndex)].animations;
    onClipCompleted = std::move(onCompletedAnimation);
    ++sequence;
    StartClip(0);
    // The first clip shows at once, not a frame later.
    uiSkeleton->State().Update(0);
    uiSkeleton->Apply();
}

void SkeletalAnimationWrapper::StartClip(std::size_t index) {
    // With three clips, index 3 ends the sequence. An empty track ends at once, on index 0.
    if (index >= playing.size()) {
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    const int subTrack = static_cast<int>(index);
    currentSubTrack = subTrack;
    if (onSubTrackChanged) {
        onSubTrackChanged(subTrack);
    }
    Platform::AnimationState& state = uiSkeleton->State();
    state.ClearTracks();
    const bool last = index + 1 == playing.size();
    const auto entry = state.AddAnimation(subTrack, playing[index], last && setLastAnimAsLoop, 0);
    if (!entry) {
        return; // logged by the state; the sequence stops here
    }
    // The skeleton may outlive this component.
    const Platform::Ref<SkeletalAnimationWrapper> self = this;
    const unsigned started = sequence;
    entry->onComplete.Add([self, index, subTrack, started](const Platform::TrackEntry&) {
        if (!self || started != self->sequence) {
            return;
        }
        if (self->onClipCompleted) {
            self->onClipCompleted(subTrack);
        }
        self->StartClip(index + 1);
    });
}
