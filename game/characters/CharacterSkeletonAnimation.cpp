/*
 * Plays clips on a figure's skeleton and runs a follow-up action after each. PlayClip and
 * SkipMissingAnimation first drop the follow-up still waiting, then schedule the new one: as a
 * routine while the component is active, or through a frame-stage hook while it is not. playCount
 * changes with each play, which lets a waiting hook see that it is out of date.
 */
#include "game/characters/CharacterSkeletonAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <fmt/format.h>
#include <memory>

void CharacterSkeletonAnimation::Awake() {
    if (!skelAnimation) {
        // Inactive parts count: a figure may be built hidden and shown when the room opens.
        skelAnimation = GetObject().GetComponentInChildren<Platform::SkeletonAnimation>(true);
    }
}

bool CharacterSkeletonAnimation::HasPendingFollowUp() const {
    // Disabling stops routines without clearing the handle; the scheduler knows what still runs.
    return followUpOutsideRoutine ||
           (animationRoutine && Platform::Engine::Current().Routines().IsRunning(animationRoutine));
}

void CharacterSkeletonAnimation::PlayClip(const std::string& animName, bool isLooping,
                                          Action afterAnimation) {
    // Comes before the new clip is set, so OnInterrupt runs while the old one is still in place.
    DropPendingFollowUp();
    if (!skelAnimation) {
        Platform::Log::Error(fmt::format("No skeleton animation on {} to play {}", Name(), animName));
        ScheduleFollowUp(0, std::move(afterAnimation));
        return;
    }
    // A clip of 1.5 seconds played once delays the follow-up by 1.5; a looping one has no end to
    // wait for, so the wait is 0.
    const auto entry = skelAnimation->State().SetAnimation(0, animName, isLooping);
    // A clip the table lacks has been logged already; the follow-up still runs, a frame later.
    const double wait = entry && !isLooping ? entry->Clip().duration : 0.0;
    ScheduleFollowUp(wait, std::move(afterAnimation));
}

void CharacterSkeletonAnimation::SkipMissingAnimation(std::string_view animationName, Action afterAnimation) {
    DropPendingFollowUp();
    Platform::Log::Error(
        fmt::format("No entry for animation {} in the animations of {}", animationName, Name()));
    ScheduleFollowUp(0, std::move(afterAnimation));
}

void CharacterSkeletonAnimation::DropPendingFollowUp() {
    if (HasPendingFollowUp()) {
        OnInterrupt();
        StopRoutine(animationRoutine);
    }
    animationRoutine = {};
    followUpOutsideRoutine = false;
    // Cancels a waiting hook, which StopRoutine cannot reach: one scheduled at play 4 finds 5 here
    // and leaves without running its action.
    ++playCount;
}

void CharacterSkeletonAnimation::ScheduleFollowUp(double wait, Action afterAnimation) {
    if (IsActiveAndEnabled()) {
        animationRoutine = StartRoutine(FollowUp(wait, std::move(afterAnimation)));
        return;
    }
    Platform::Log::Error(
        fmt::format("{} is inactive: its animation's follow-up runs next frame", GetObject().Path()));
    FollowUpNextFrameWhileInactive(std::move(afterAnimation));
}

void CharacterSkeletonAnimation::FollowUpNextFrameWhileInactive(Action afterAnimation) {
    Platform::Engine& engine = Platform::Engine::Current();
    followUpOutsideRoutine = true;
    const std::uint64_t frame = engine.GetClock().frameCount;
    const std::uint64_t play = playCount;
    const Platform::Ref<CharacterSkeletonAnimation> self = this;
    // The hook needs its own token to remove itself, but the token exists only after AddStageHook
    // returns; the shared pointer lets the lambda's copy see it then.
    auto token = std::make_shared<Platform::EventToken>();
    *token = engine.AddStageHook(Platform::FrameStage::Tweens, [=, &engine] {
        if (self && engine.GetClock().frameCount == frame) {
            return; // still the frame it was asked in
        }
        // Reached in a later frame, or at once if the component has gone, so the hook acts a
        // single time.
        engine.RemoveStageHook(Platform::FrameStage::Tweens, *token);
        if (!self || self->playCount != play) {
            return;
        }
        // Cleared before the action, which may itself play a clip; otherwise that play would
        // report an interruption.
        self->followUpOutsideRoutine = false;
        if (afterAnimation) {
            afterAnimation();
        }
    });
}

Platform::Routine CharacterSkeletonAnimation::FollowUp(double wait, Action afterAnimation) {
    co_await Platform::Wait::Seconds(wait);
    // Cleared first for the same reason: an action that plays a clip would otherwise find this
    // routine still running and stop it.
    animationRoutine = {};
    if (afterAnimation) {
        afterAnimation();
    }
}

// Returns null, with no clips touched, when there is no skeleton, no readable file or a key is
// absent. LoadFigure relies on both keys being there when it calls at().
std::shared_ptr<const Platform::Json>
CharacterSkeletonAnimation::FigureFile(std::string_view contentPath) const {
    if (!skelAnimation) {
        Platform::Log::Error(
            fmt::format("{}: no skeleton animation on {} to take the clips", contentPath, Name()));
        return nullptr;
    }
    auto figure = Platform::Resources::SharedJson(contentPath);
    if (!figure) {
        return nullptr;
    }
    if (!figure->is_object() || !figure->contains("clips") || !figure->contains("animations")) {
        Platform::Log::Error(fmt::format("{}: expected an object with clips and animations", contentPath));
        return nullptr;
    }
    return figure;
}
