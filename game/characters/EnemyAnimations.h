#pragma once
// A monster's animations as the game asks for them, and the content entry that names each one's clip.

#include "game/characters/CharacterAnimationData.h"
#include "platform/services/EnumNames.h"

enum class EnemyAnimations {
    None = 0,
    Idle = 1,
    Gryzelka = 2, // the monster's attack
    Move = 3,
    CrossbowAttacked = 4,
    DaggerAttacked = 5,
    Death = 6,
};
GLOOMHALL_ENUM_NAMES(EnemyAnimations, None, Idle, Gryzelka, Move, CrossbowAttacked, DaggerAttacked, Death)

using EnemySkeletonAnimationData = CharacterAnimationData<EnemyAnimations>;
