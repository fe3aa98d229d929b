#pragma once
// SkeletalAnimationWrapper: plays numbered sequences of an interface figure's clips, one after another,
// the last one looping unless told otherwise, telling each clip as it starts and the end of a sequence.

#include "framework/managers/ComponentWrapper.h"
#include "platform/animation/SkeletonGraphic.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class SkeletalAnimationWrapper : public Vog::Managers::ComponentWrapper {
public:
    struct AnimationTrack {
        std::vector<std::string> animations; // clip names, in the order they play
    };
    using SubTrackAction = std::function<void(int)>;

    Platform::Ref<Platform::SkeletonGraphic> uiSkeleton;
    std::vector<AnimationTrack> animationTracks;
    // Started when the component is enabled; negative for none.
    int defaultTrackWhenEnabled = -1;
    // Seconds of cross-fade between clips, set once.
    float defaultMixValue = 0;
    // When set, the track playing may be started again.
    bool resetAnimationWhenDisabled = false;
    bool setLastAnimAsLoop = true;
    SubTrackAction onSubTrackChanged;
    Action onCompleted;
    Action disabledCallback;

    Platform::SkeletonGraphic* UiSkeleton() const { return uiSkeleton.Get(); }
    int CurrentSubTrack() const { return currentSubTrack; }
    void SetCurrentSubTrack(int index) { currentSubTrack = index; }

    // A track past the list, or the one playing, is ignored.
    void RunAnimation(int trackIndex, SubTrackAction onCompletedAnimation = {});

    void AfterEnable() override;
    void OnDisable() override;

private:
    void StartClip(std::size_t index);

    int currentSubTrack = -1;
    bool inited = false;
    int recentTrack = -1;
    // The sequence playing and who hears each of its clips end.
    std::vector<std::string> playing;
    SubTrackAction onClipCompleted;
    // Counts the sequences started, so a clip of an earlier one that ends late starts nothing.
    unsigned sequence = 0;
};
