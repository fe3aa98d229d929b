#pragma once
// PlayerSkeletonAnimation: the player's animation player. It also writes each start and interruption
// to the log, which is how a stuck turn gets traced back to the animation that ate its follow-up.

#include "game/characters/CharacterAnimationPlayer.h"
#include "game/characters/PlayerAnimations.h"

class PlayerSkeletonAnimation final : public CharacterAnimationPlayer<PlayerAnimations> {
public:
    static constexpr const char* STARTING_LOG = "<color=#FFAA00>PA: Starting animation : {0} </color>";
    static constexpr const char* INTERRUPT_LOG = "<color=#FF0000>PA: Interrupt Animation : {0}</color>";

    // The last animation started.
    PlayerAnimations currentAnimation = PlayerAnimations::None;

protected:
    void OnStarting(PlayerAnimations animation) override;
    void OnInterrupt() override;
    void OnStarted(PlayerAnimations animation) override;
};
