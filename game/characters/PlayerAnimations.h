#pragma once
// The player's animations as the game asks for them, and the content entry that names each one's clip.

#include "game/characters/CharacterAnimationData.h"
#include "platform/services/EnumNames.h"

enum class PlayerAnimations {
    None = 0,
    Idle = 1,
    Damage = 2,
    Move = 3,
    CrossbowAttack = 4,
    DaggerAttack = 5,
    Death = 6,
};
GLOOMHALL_ENUM_NAMES(PlayerAnimations, None, Idle, Damage, Move, CrossbowAttack, DaggerAttack, Death)

using SkeletonAnimationData = CharacterAnimationData<PlayerAnimations>;
