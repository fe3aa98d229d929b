#include "game/characters/CharacterSkeletonAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <fmt/format.h>

void CharacterSkeletonAnimation::Awake() {
    if (!skelAnimation) {
        // Inactive parts count: a figure may be built hidden and shown when the room opens.
        skelAnimation = GetObject().GetComponentInChildren<Platform::SkeletonAnimation>(true);
    }
}

bool CharacterSkeletonAnimation::HasPendingFollowUp() const {
    // Disabling stops routines without clearing the handle; the scheduler knows what still runs.
    return animationRoutine && Platform::Engine::Current().Routines().IsRunning(animationRoutine);
}

void CharacterSkeletonAnimation::PlayClip(const std::string& animName, bool isLooping,
                                          Action afterAnimation) {
    if (HasPendingFollowUp()) {
        OnInterrupt();
        StopRoutine(animationRoutine);
    }
    animationRoutine = {};
    if (!skelAnimation) {
        Platform::Log::Error(fmt::format("No skeleton animation on {} to play {}", Name(), animName));
        return;
    }
    const auto entry = skelAnimation->State().SetAnimation(0, animName, isLooping);
    // A clip the table lacks has been logged already; the follow-up still runs, a frame later, so the
    // turn that waits on it goes on.
    const double wait = entry && !isLooping ? entry->Clip().duration : 0.0;
    animationRoutine = StartRoutine(FollowUp(wait, std::move(afterAnimation)));
}

Platform::Routine CharacterSkeletonAnimation::FollowUp(double wait, Action afterAnimation) {
    co_await Platform::Wait::Seconds(wait);
    animationRoutine = {};
    if (afterAnimation) {
        afterAnimation();
    }
}

void CharacterSkeletonAnimation::ReportMissingAnimation(std::string_view animationName) const {
    Platform::Log::Error(
        fmt::format("No entry for animation {} in the animations of {}", animationName, Name()));
}

std::optional<Platform::Json> CharacterSkeletonAnimation::ReadFigure(std::string_view contentPath,
                                                                     bool& clipsGood) {
    clipsGood = false;
    if (!skelAnimation) {
        Platform::Log::Error(
            fmt::format("{}: no skeleton animation on {} to take the clips", contentPath, Name()));
        return std::nullopt;
    }
    const auto figure = Platform::Resources::LoadJson(contentPath);
    if (!figure) {
        return std::nullopt;
    }
    if (!figure->is_object() || !figure->contains("clips") || !figure->contains("animations")) {
        Platform::Log::Error(fmt::format("{}: expected an object with clips and animations", contentPath));
        return std::nullopt;
    }
    // A bad clip is logged and left out; the figure still plays the others.
    clipsGood = skelAnimation->ReadClips((*figure)["clips"], fmt::format("{}: clips", contentPath));
    return (*figure)["animations"];
}
