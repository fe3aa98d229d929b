#pragma once
// EnemySkeletonAnimation: a monster's animation player. Its follow-ups end with it, so a monster
// destroyed mid-attack never deals the damage.

#include "game/characters/CharacterAnimationPlayer.h"
#include "game/characters/EnemyAnimations.h"

class EnemySkeletonAnimation final : public CharacterAnimationPlayer<EnemyAnimations> {};
