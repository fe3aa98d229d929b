/*
 * Logs the player's animation starts and interruptions through the hooks of the shared animation
 * player. OnStarted records the animation that OnInterrupt later names, so an interruption reports
 * the one last started, or None before the first.
 */
#include "game/characters/PlayerSkeletonAnimation.h"

#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <string>

namespace {

std::string NameOf(PlayerAnimations animation) {
    return std::string(Platform::EnumNames<PlayerAnimations>::ToString(animation));
}

} // namespace

void PlayerSkeletonAnimation::OnStarting(PlayerAnimations animation) {
    Platform::Log::Info(Platform::Format(STARTING_LOG, NameOf(animation)));
}

void PlayerSkeletonAnimation::OnInterrupt() {
    Platform::Log::Info(Platform::Format(INTERRUPT_LOG, NameOf(currentAnimation)));
}

void PlayerSkeletonAnimation::OnStarted(PlayerAnimations animation) {
    currentAnimation = animation;
}
