#include "game/characters/Player.h"

#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/services/Log.h"

#include <string>

void Player::Awake() {
    Character::Awake();
    GetObject().SetTag(std::string(HealthComponent::PLAYER_TAG));
    if (!playerAnimation) {
        playerAnimation = GetObject().GetComponent<PlayerSkeletonAnimation>();
    }
}

Character::Waypoints Player::GetWaypoints(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction) {
    return ThroughDoors(currentRoom, nextRoom, direction, true);
}

void Player::OnMoveEnded(Room& moveEndedInRoom) {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (gameplay) {
        gameplay->ChangeRoom(moveEndedInRoom);
    }
    Platform::Log::Info("Move ending");
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerEnterRoom.Raise(moveEndedInRoom);
    }
    if (!gameplay) {
        return;
    }
    // The turn logic keeps the buttons locked until the monster's attack has played.
    if (moveEndedInRoom.IsEnemyHere()) {
        gameplay->playerWillTakeDamage = true;
    }
    gameplay->ChangeState(GameplayState::ComputerTurn);
}

Platform::Object* Player::GetMoveFinishPoint(Room& nextRoom) {
    return nextRoom.pointPlayerPosition.Get();
}

void Player::StartMovingAnimation() {
    if (playerAnimation) {
        playerAnimation->PlayAnimation(PlayerAnimations::Move);
    }
}

void Player::StopMovingAnimation() {
    if (playerAnimation) {
        playerAnimation->PlayAnimation(PlayerAnimations::Idle);
    }
}
