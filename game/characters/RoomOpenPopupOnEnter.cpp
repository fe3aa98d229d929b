#include "game/characters/RoomOpenPopupOnEnter.h"

#include "game/MainManager.h"
#include "game/characters/Enemy.h"

namespace {

Enemy* ActiveEnemy() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    return gameplay ? gameplay->CurrentActiveEnemy() : nullptr;
}

void HideFightButtons() {
    if (Enemy* enemy = ActiveEnemy()) {
        enemy->DeactivateAll();
    }
}

} // namespace

void RoomOpenPopupOnEnter::OnPlayerEnteredRoom() {
    if (playOnce && isPlayedOnce) {
        return;
    }
    isPlayedOnce = true;
    // Only while this room's popup is on its way: an attack anywhere else must keep its buttons.
    if (!afterAttackToken) {
        afterAttackToken = Enemy::AfterMonsterAttack.Add([this] { BlockUI(); });
    }
    TryStopRoutine("Popup");
    TryStartRoutine("Popup", PopupRoutine());
}

void RoomOpenPopupOnEnter::BlockUI() {
    GameplayManager::LockAllButtons();
    HideFightButtons();
}

Platform::Routine RoomOpenPopupOnEnter::PopupRoutine() {
    // By then the room's monster has spotted the player and become the one after them.
    co_await Platform::Wait::NextFrame();
    if (ActiveEnemy()) {
        hold = GameplayManager::HoldControls();
        BlockUI();
        co_await Platform::Wait::Seconds(delay);
        if (MainManager* root = MainManager::Instance()) {
            root->OpenPopup(popupToOpen);
        }
        GameplayManager::UnlockAllButtons();
        if (Enemy* enemy = ActiveEnemy()) {
            enemy->DisplayBattleIcons();
        }
        hold.reset();
    }
    StopListeningToAttacks();
}

void RoomOpenPopupOnEnter::StopListeningToAttacks() {
    if (afterAttackToken) {
        Enemy::AfterMonsterAttack.Remove(*afterAttackToken);
        afterAttackToken.reset();
    }
}

void RoomOpenPopupOnEnter::OnDisable() {
    StopListeningToAttacks();
    hold.reset();
}
