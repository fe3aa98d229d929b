#pragma once
// Characters: the animation players of the player and the monsters. The game asks for an animation by
// its own enumeration and chains what follows (the damage after an attack) to the end of the clip; a
// character keeps at most one such follow-up, and starting another animation drops it.

#include "framework/managers/ComponentWrapper.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// What the player's and the monsters' players share, whatever enumeration names their clips.
class CharacterSkeletonAnimation : public Vog::Managers::ComponentWrapper {
public:
    // Found on this object or below it when it wakes, unless set before.
    Platform::Ref<Platform::SkeletonAnimation> skelAnimation;
    // The pending follow-up, or none.
    Platform::RoutineHandle animationRoutine;

    void Awake() override;

    bool HasPendingFollowUp() const;

protected:
    // Drops the pending follow-up, plays the clip on track 0 and schedules `afterAnimation` for when
    // it ends: at once (the next frame) for a loop, which never ends.
    void PlayClip(const std::string& animName, bool isLooping, Action afterAnimation);
    // For an animation content does not name: logged, and the follow-up still runs a frame later, so
    // the turn that waits on it goes on.
    void SkipMissingAnimation(std::string_view animationName, Action afterAnimation);
    // Told just before a pending follow-up is dropped.
    virtual void OnInterrupt() {}
    // The figure file's shared parse, when this character has a skeleton to play it and the file has
    // "clips" and "animations"; else none, logged.
    std::shared_ptr<const Platform::Json> FigureFile(std::string_view contentPath) const;

private:
    void DropPendingFollowUp();
    void ScheduleFollowUp(double wait, Action afterAnimation);
    // An inactive character runs no routine; its follow-up runs in the next frame's tween stage
    // instead, unless the character is gone or has started another animation by then.
    void FollowUpNextFrameWhileInactive(Action afterAnimation);
    Platform::Routine FollowUp(double wait, Action afterAnimation);

    // Counts every animation started, so a follow-up waiting outside a routine knows it was dropped.
    std::uint64_t playCount = 0;
    bool followUpOutsideRoutine = false;
};
