/*
 * Carries out what happens to the player at the end of a move and when its hit points drop. An
 * arrival goes through OnMoveEnded, which updates the gameplay manager, raises the room-entered
 * event and passes the turn to the computer. Hits arrive separately, through the health
 * component's events that Start subscribes to, and end in Damage or Die. Both of those lock the
 * buttons and continue in follow-ups of the animation player.
 */
#include "game/characters/Player.h"

#include "framework/managers/FeedbackHandler.h"
#include "game/characters/Enemy.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/services/Log.h"

#include <string>

void Player::Awake() {
    Character::Awake();
    // Set in Awake because HealthComponent compares the tag in its Start, and only a tagged object
    // has its starting hit points announced there.
    GetObject().SetTag(std::string(HealthComponent::PLAYER_TAG));
    if (!playerAnimation) {
        playerAnimation = GetObject().GetComponent<PlayerSkeletonAnimation>();
    }
    if (!inventoryComponent) {
        inventoryComponent = GetObject().GetComponent<PlayerInventoryComponent>();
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
    // Walking into any monster while one is after the player is fatal.
    const Enemy* pursuer = gameplay ? gameplay->CurrentActiveEnemy() : nullptr;
    // Checked before the room-entered event is raised, so a chase that a listener starts on this
    // entry does not count. A non-null pursuer also means gameplay is not null.
    if (moveEndedInRoom.IsEnemyHere() && pursuer &&
        pursuer->CurrentState() == Enemy::EnemyState::ChasingPlayer) {
        gameplay->playerWillDie = true;
        GameplayManager::LockAllButtons();
    }
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerEnterRoom.Raise(moveEndedInRoom);
    }
    if (!gameplay) {
        return;
    }
    // The turn logic keeps the buttons locked until the monster's attack has played.
    if (moveEndedInRoom.IsEnemyHere()) {
        // Both flags must be set before the state change below, which hands the turn over. A fatal
        // arrival sets this one as well as playerWillDie.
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

void Player::Damage() {
    GameplayManager::LockAllButtons();
    Vog::Managers::FeedbackHandler::Feedback(Vog::Managers::FeedbackType::PlayerTakeDamage);
    if (!playerAnimation) {
        GameplayManager::UnlockAllButtons();
        return;
    }
    // The follow-up owns a share of the controls hold, so the share lasts as long as the follow-up
    // does, whether it runs or is dropped.
    playerAnimation->PlayAnimation(PlayerAnimations::Damage, [this, hurt = GameplayManager::HoldControls()] {
        playerAnimation->PlayAnimation(PlayerAnimations::Idle);
        GameplayManager::UnlockAllButtons();
    });
}

void Player::Die() {
    const GameplayManager* gameplay = GameplayManager::Instance();
    Room* room = gameplay ? gameplay->CurrentRoom.Get() : nullptr;
    GameplayManager::ShowCurrentRoomDoorIcons(false);
    GameplayManager::LockAllButtons();
    if (room && room->enemy) {
        room->enemy->DeactivateAll();
    }
    Vog::Managers::FeedbackHandler::Feedback(Vog::Managers::FeedbackType::PlayerTakeDamage);
    const auto afterDeath = [this, dying = GameplayManager::HoldControls()] {
        GameplayManager::ShowCurrentRoomDoorIcons(true);
        GetObject().SetActive(false);
        GameplayManager::UnlockAllButtons();
    };
    // The chain is built back to front: the damage clip leads to the game over state, then the
    // death clip, then afterDeath. Copying afterDeath in here keeps its controls share alive
    // across both clips.
    const auto afterDamage = [this, afterDeath] {
        if (GameplayManager* gameplay = GameplayManager::Instance()) {
            gameplay->ChangeState(GameplayState::GameOver);
        }
        Vog::Managers::FeedbackHandler::Feedback(Vog::Managers::FeedbackType::PlayerKilled);
        playerAnimation->PlayAnimation(PlayerAnimations::Death, afterDeath);
    };
    if (!playerAnimation) {
        Platform::Log::Error("Player: dying needs the player's animation player");
        return;
    }
    playerAnimation->PlayAnimation(PlayerAnimations::Damage, afterDamage);
}

void Player::Start() {
    if (!healthComponent) {
        return;
    }
    // With 3 hit points, a hit of 1 leaves 2 and leads to Damage, while a hit of 3 leaves 0 and
    // leads to Die.
    damageToken = healthComponent->OnDamage.Add([this] { Damage(); });
    deathToken = healthComponent->OnDeath.Add([this] { Die(); });
}

void Player::OnDestroy() {
    if (!healthComponent) {
        return;
    }
    // Both listeners capture this, so they have to leave the health component before the player is
    // gone. A token is empty if Start never subscribed.
    if (damageToken) {
        healthComponent->OnDamage.Remove(*damageToken);
    }
    if (deathToken) {
        healthComponent->OnDeath.Remove(*deathToken);
    }
}
