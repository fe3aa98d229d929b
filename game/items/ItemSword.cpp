/*
 * Fires the crossbow at an enemy in two stages. The call itself locks the buttons, hides the door
 * icons and starts the sounds and animations. The damage, the spending of the crossbow and the
 * unlocking wait in a callback given to the enemy's animation, so true means the shot has begun,
 * not that it has landed.
 */
#include "game/items/ItemSword.h"

#include "framework/managers/SoundManager.h"
#include "game/characters/Enemy.h"
#include "game/characters/Player.h"
#include "game/items/ItemIds.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/turn/GameplayManager.h"

namespace {

using Vog::Managers::SoundManager;
using Vog::Sounds::AudioClipName;

} // namespace

bool ItemSword::Use(Enemy* enemy) {
    GameplayManager* gameplay = GameplayManager::Instance();
    Player* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!enemy || !player) {
        return false;
    }
    enemy->crossbowUsed = false;
    const GameplayManager::ControlsShare shooting = GameplayManager::HoldControls();
    GameplayManager::LockAllButtons();
    GameplayManager::ShowCurrentRoomDoorIcons(false);
    SoundManager::Play(AudioClipName::CrossbowAttack);
    if (PlayerSkeletonAnimation* animation = player->PlayerAnimation()) {
        animation->PlayAnimation(PlayerAnimations::CrossbowAttack,
                                 [animation, shooting] { animation->PlayAnimation(PlayerAnimations::Idle); });
    }
    SoundManager::Play(AudioClipName::AttackMonsterCrossbow);
    // Enemy and player are held as Refs and tested again, since either may be gone when this runs.
    // The unlocking stands outside those tests, so the buttons come back in any case.
    const auto bolt = [this, monster = Platform::Ref<Enemy>(enemy), shooter = Platform::Ref<Player>(player),
                       shooting] {
        GameplayManager::ShowCurrentRoomDoorIcons(true);
        if (monster && monster->healthComponent) {
            monster->healthComponent->Damage(1);
        }
        if (shooter && shooter->Inventory()) {
            shooter->Inventory()->RemoveItem(*this, 1);
        }
        if (monster) {
            monster->crossbowUsed = true;
        }
        GameplayManager::UnlockAllButtons();
    };
    if (EnemySkeletonAnimation* animation = enemy->EnemyAnimation()) {
        animation->PlayAnimation(EnemyAnimations::CrossbowAttacked, bolt);
    } else {
        // With no animation to call back, the hit is applied at once; otherwise the buttons would
        // stay locked.
        bolt();
    }
    LogItemUsed(ItemIds::CROSSBOW_ANALYTICS);
    return true;
}
