/*
 * Runs a monster's part in the game: the attack when the player enters, the chase, the two kinds
 * of fight, and death. ChangeState guards the steps from idle to spotted to chasing, and its hooks
 * update the active enemy and the chase display. Attacks are chains of animation follow-ups in
 * which each callback applies its effect and starts the next clip, while a shared hold on the
 * controls travels along in the captures. A fight takes the monster out of its room before the
 * first clip, so its buttons cannot come back. playerDamaged and crossbowUsed mark effects still
 * pending, which SettleBeforeQuit applies if the application closes first.
 */
#include "game/characters/Enemy.h"

#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/FeedbackHandler.h"
#include "framework/managers/SoundManager.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/Player.h"
#include "game/items/ItemSword.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/Room.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"

namespace {

using Vog::Managers::FeedbackHandler;
using Vog::Managers::FeedbackType;
using Vog::Managers::SoundManager;
using Vog::Sounds::AudioClipName;

GameplayManager* Gameplay() {
    return GameplayManager::InstanceIfPresent();
}

// Null when there is no gameplay manager or it has no player; the helpers below pass that null on,
// so callers test only the final result.
Player* ThePlayer() {
    GameplayManager* gameplay = Gameplay();
    return gameplay ? gameplay->player.Get() : nullptr;
}

HealthComponent* PlayerHealth() {
    Player* player = ThePlayer();
    return player ? player->healthComponent.Get() : nullptr;
}

// Without a gameplay manager this gives 0, which the callers treat like a dead player: no attack
// on entry and no fight button.
int PlayerHitPoints() {
    const GameplayManager* gameplay = Gameplay();
    return gameplay ? gameplay->PlayerHitPoints() : 0;
}

void SetShown(const Platform::Ref<Platform::Object>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

PlayerInventoryComponent* PlayerInventory() {
    Player* player = ThePlayer();
    return player ? player->Inventory() : nullptr;
}

void SwitchAmbient(AudioClipName ambient) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayAmbient(ambient, -1);
    }
}

} // namespace

// A change the guards refuse is dropped silently. A new monster is Invalid, so it has to be made
// Idle before it can spot the player; asking for PlayerSpotted first does nothing. The state is
// stored before the hook runs, because the hooks call DisplayChase, which reads it.
void Enemy::ChangeState(EnemyState newState) {
    if (newState == currentState) {
        return;
    }
    switch (newState) {
    case EnemyState::ChasingPlayer:
        if (currentState == EnemyState::PlayerSpotted) {
            currentState = newState;
            OnChasingPlayer();
        }
        break;
    case EnemyState::PlayerSpotted:
        if (currentState == EnemyState::Idle) {
            currentState = newState;
            OnPlayerSpotted();
        }
        break;
    case EnemyState::Idle:
        currentState = newState;
        OnIdle();
        break;
    case EnemyState::Invalid:
        break;
    }
}

// The event is raised for rooms in general, so each monster first checks that the room lists it as
// its own. The player's hit points are tested too, so a dead player is not attacked again.
void Enemy::OnPlayerEnteredRoom(Room& room) {
    if (room.enemy.Get() != this || PlayerHitPoints() == 0) {
        return;
    }
    if (currentState == EnemyState::Idle) {
        ChangeState(EnemyState::PlayerSpotted);
    }
    const GameplayManager* gameplay = Gameplay();
    // Decided once and kept, because both the end of the attack clip and SettleBeforeQuit must
    // come to the same result.
    attackKills = gameplay && gameplay->PlayerWillDie();
    DeactivateAll();
    GameplayManager::ShowCurrentRoomDoorIcons(false);
    // From here until the clip's follow-up runs, the hit is owed: quitting in between applies it.
    playerDamaged = false;
    // A frame later, so the unlock of the turn that has just ended cannot undo it.
    StartRoutineAfterOneFrame([] { GameplayManager::LockAllButtons(); });
    SoundManager::Play(AudioClipName::MonsterAttack);
    if (!enemyAnimation) {
        Platform::Log::Error(GetObject().Name() + ": attacking needs the monster's animation player");
        return;
    }
    // The hold on the controls is taken while the callback is being built and lives in its
    // capture, so it lasts as long as the pending follow-up does.
    enemyAnimation->PlayAnimation(EnemyAnimations::Gryzelka,
                                  [this, attacking = GameplayManager::HoldControls()] {
                                      GameplayManager::ShowCurrentRoomDoorIcons(true);
                                      GameplayManager::UnlockAllButtons();
                                      if (HealthComponent* health = PlayerHealth()) {
                                          health->Damage(attackKills ? FATAL_DAMAGE : damageOnEnter);
                                      }
                                      // Comes after the damage, because the offer depends on the
                                      // hit points left: a player without a crossbow who drops
                                      // from 2 to 1 gets no dagger button.
                                      DisplayBattleIcons();
                                      playerDamaged = true;
                                      enemyAnimation->PlayAnimation(EnemyAnimations::Idle);
                                      if (GameplayManager* gameplay = Gameplay()) {
                                          // Saved only after the damage is dealt and playerDamaged
                                          // is set, so the saved level includes the hit.
                                          gameplay->SaveLevel();
                                      }
                                      AfterMonsterAttack.Raise();
                                  });
}

// An idle monster passes through PlayerSpotted because the guards allow a chase only from there.
// That step also makes it the active enemy.
void Enemy::SetChaseAndStepsLeft(int stepsMade) {
    if (currentState == EnemyState::PlayerSpotted) {
        ChangeState(EnemyState::ChasingPlayer);
    } else if (currentState == EnemyState::Idle) {
        ChangeState(EnemyState::PlayerSpotted);
        ChangeState(EnemyState::ChasingPlayer);
    }
    // Must follow the state changes, since spotting the player resets the count to the full
    // number. With 3 steps to follow and 1 made, 2 are left.
    followStepsLeft = numberOfStepsToFollow - stepsMade;
    DisplayBattleIcons();
    DisplayChase(false);
}

void Enemy::OnObjectClicked(Platform::Object& clickedObject) {
    // A monster already fought is out of its room, dying or dead: it offers no second fight.
    if (!OffersAFight()) {
        return;
    }
    // The buttons are told apart by object identity; a click on some other object is ignored.
    if (&clickedObject == buttonFist.Get()) {
        OnFistAttack();
    } else if (&clickedObject == buttonSword.Get()) {
        OnSwordAttack();
    }
}

// The room is looked up through the parents, so a monster that has walked is offered again only
// once OnMoveEnded has both moved it under the new room and listed it there. While it walks, its
// old room has already let it go.
bool Enemy::OffersAFight() const {
    const Room* room = GetObject().GetComponentInParent<Room>();
    return !imDead && room && room->enemy.Get() == this;
}

void Enemy::DisplayBattleIcons() {
    if (!OffersAFight()) {
        DeactivateAll();
        return;
    }
    const int hitPoints = PlayerHitPoints();
    const PlayerInventoryComponent* inventory = PlayerInventory();
    // At most one button shows. With a crossbow, 1 hit point is enough for the crossbow button;
    // without one, 2 hit points give the dagger button and 1 gives none.
    const bool sword = inventory && inventory->HasItem(swordItem) && hitPoints >= 1;
    // A dagger fight costs a hit point, so it is offered only to a player who survives it.
    const bool fist = !sword && hitPoints >= 2;
    SetShown(buttonSword, sword);
    SetShown(buttonFist, fist);
}

void Enemy::OnPlayerHealthChanged() {
    const GameplayManager* gameplay = Gameplay();
    const Room* playersRoom = gameplay ? gameplay->CurrentRoom.Get() : nullptr;
    if (playersRoom && playersRoom->enemy.Get() == this) {
        DisplayBattleIcons();
    }
}

// Shows the row only during a chase; forceDisable hides it even then, for walking and dying.
// Calling it with false is therefore also the way to refresh the row after a change of state.
void Enemy::DisplayChase(bool forceDisable) {
    if (currentState != EnemyState::ChasingPlayer || forceDisable) {
        SetShown(chaseSteps, false);
        return;
    }
    SetShown(chaseSteps, true);
    // With 3 steps to follow and 2 left, 1 move has been made: step 0 is hidden, and steps 1 and 2
    // stay visible.
    const int movesMade = numberOfStepsToFollow - followStepsLeft;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SetShown(steps[index], static_cast<int>(index) >= movesMade);
    }
}

// Covers the fight buttons only; the chase row is left to DisplayChase.
void Enemy::DeactivateAll() {
    SetShown(buttonSword, false);
    SetShown(buttonFist, false);
}

void Enemy::Move(Platform::Vector2 direction, Room& moveStartRoom) {
    // The old room lets go of the monster first, so it offers no fight there while it is on its
    // way.
    moveStartRoom.PutMonster(nullptr);
    Character::Move(direction, moveStartRoom);
    // The move is counted here and not in OnMoveEnded. The third of three moves brings the count
    // to 0 and makes the monster idle, which also gives up its place as the active enemy.
    --followStepsLeft;
    if (followStepsLeft <= 0 && currentState != EnemyState::Idle) {
        ChangeState(EnemyState::Idle);
    }
}

Character::Waypoints Enemy::GetWaypoints(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction) {
    return ThroughDoors(currentRoom, nextRoom, direction, false);
}

void Enemy::OnMoveEnded(Room& moveEndedInRoom) {
    if (moveEndedInRoom.pointMonsterPosition) {
        // Parenting keeps the local position; the monster must stay where its walk ended.
        const Platform::Vector3 standing = GetObject().Position();
        GetObject().SetParent(moveEndedInRoom.pointMonsterPosition.Get());
        GetObject().SetPosition(standing);
    }
    // Must come before DisplayBattleIcons, which shows a button only for a monster its room lists.
    moveEndedInRoom.PutMonster(this);
    if (GameplayManager* gameplay = Gameplay()) {
        gameplay->ChangeState(GameplayState::PlayerTurn);
    }
    DisplayBattleIcons();
    DisplayChase(false);
}

// The same point that OnMoveEnded makes the monster's parent, so the walk ends where the monster
// will belong.
Platform::Object* Enemy::GetMoveFinishPoint(Room& nextRoom) {
    return nextRoom.pointMonsterPosition.Get();
}

void Enemy::StartMovingAnimation() {
    // The row is hidden during the walk; OnMoveEnded shows it again if the chase is still on.
    DisplayChase(true);
    if (enemyAnimation) {
        enemyAnimation->PlayAnimation(EnemyAnimations::Move);
    }
}

void Enemy::StopMovingAnimation() {
    if (enemyAnimation) {
        enemyAnimation->PlayAnimation(EnemyAnimations::Idle);
    }
}

// These subscriptions last only while the monster is enabled. Those made in Start, for its death
// and for the player entering a room, last until it is destroyed.
void Enemy::OnEnemyEnable() {
    if (GameEventsManager::Prepared()) {
        GameEventsManager& events = *GameEventsManager::Instance();
        itemAddedToken = events.OnItemAddedToInventory.Add([this](BaseItem&, int) { DisplayBattleIcons(); });
        healthChangedToken = events.OnPlayerHealthChanged.Add([this] { OnPlayerHealthChanged(); });
    }
    quitToken = Platform::Engine::Current().AddQuitRequestHandler([this] { return SettleBeforeQuit(); });
}

void Enemy::OnEnemyDisable() {
    // The event manager may already be gone when the monster is disabled. The tokens are cleared
    // in either case, so a later enable starts afresh.
    if (GameEventsManager::Prepared()) {
        GameEventsManager& events = *GameEventsManager::Instance();
        if (itemAddedToken) {
            events.OnItemAddedToInventory.Remove(*itemAddedToken);
        }
        if (healthChangedToken) {
            events.OnPlayerHealthChanged.Remove(*healthChangedToken);
        }
    }
    itemAddedToken.reset();
    healthChangedToken.reset();
    DeactivateAll();
    if (quitToken && Platform::Engine::HasCurrent()) {
        Platform::Engine::Current().RemoveQuitRequestHandler(*quitToken);
    }
    quitToken.reset();
    // A monster disabled while dying is destroyed here, so its removal does not depend on the
    // death clip reaching its end.
    if (imDead) {
        Platform::Destroy(GetObject());
    }
}

void Enemy::OnIdle() {
    GameplayManager* gameplay = Gameplay();
    // The place is cleared only if this monster holds it; another one may have spotted the player
    // since and must stay active.
    if (gameplay && gameplay->CurrentActiveEnemy() == this) {
        gameplay->SetCurrentActiveEnemy(nullptr);
        DisplayChase(false);
    }
}

void Enemy::OnPlayerSpotted() {
    // Each new sighting starts a full chase. SetChaseAndStepsLeft overwrites this value afterwards
    // when it resumes one.
    followStepsLeft = numberOfStepsToFollow;
    if (GameplayManager* gameplay = Gameplay()) {
        gameplay->SetCurrentActiveEnemy(this);
    }
    SwitchAmbient(AudioClipName::Fight);
    DisplayChase(false);
}

void Enemy::OnChasingPlayer() {
    DisplayChase(false);
}

void Enemy::OnFistAttack() {
    // Clears the verdict of an earlier attack on entry; otherwise quitting during this fight would
    // deal the fatal damage instead of damageOnAttack.
    attackKills = false;
    DeactivateAll();
    GameplayManager::ShowCurrentRoomDoorIcons(false);
    GameplayManager* gameplay = Gameplay();
    // The monster leaves its room and the active place and is reported killed before a clip plays,
    // so the rest of the game treats it as beaten while the fight is still being shown.
    if (gameplay) {
        if (gameplay->CurrentRoom) {
            gameplay->CurrentRoom->PutMonster(nullptr);
        }
        gameplay->SetCurrentActiveEnemy(nullptr);
        gameplay->EnemyKilled(FollowStepsLeft());
    }
    playerDamaged = false;
    // Two chains run side by side, the monster's below and the player's in PlayerFistChain. Both
    // copy this share into their callbacks, so the hold outlasts whichever chain ends first.
    const GameplayManager::ControlsShare fighting = GameplayManager::HoldControls();
    GameplayManager::LockAllButtons();
    SoundManager::Play(AudioClipName::MonsterAttack);
    if (enemyAnimation) {
        enemyAnimation->PlayAnimation(EnemyAnimations::Gryzelka, [this, fighting] {
            SoundManager::Play(AudioClipName::AttackMonsterDagger);
            enemyAnimation->PlayAnimation(EnemyAnimations::DaggerAttacked, [this, fighting] {
                GameplayManager::ShowCurrentRoomDoorIcons(true);
                if (healthComponent) {
                    // Dealt only after both of the monster's clips. Reaching zero hit points
                    // raises OnDeath, which Start has connected to Die.
                    healthComponent->Damage(1);
                }
                GameplayManager::UnlockAllButtons();
            });
        });
    }
    PlayerFistChain(fighting);
    LogEnemyAction(DAGGER_ATTACK);
}

void Enemy::OnSwordAttack() {
    DeactivateAll();
    GameplayManager* gameplay = Gameplay();
    PlayerInventoryComponent* inventory = PlayerInventory();
    auto* crossbow = inventory ? dynamic_cast<ItemSword*>(inventory->GetItem(ItemIds::SWORD)) : nullptr;
    // The item must be in the inventory and be an ItemSword. The monster is taken out of play
    // first, as in the dagger fight, and then Use gets it as the target and carries the attack on
    // from there.
    if (crossbow && gameplay) {
        if (gameplay->CurrentRoom) {
            gameplay->CurrentRoom->PutMonster(nullptr);
        }
        gameplay->SetCurrentActiveEnemy(nullptr);
        gameplay->EnemyKilled(FollowStepsLeft());
        crossbow->Use(this);
    }
    LogEnemyAction(SWORD_ATTACK);
}

void Enemy::Die() {
    // Set first: it rules out further fight buttons and tells OnEnemyDisable to destroy the
    // object.
    imDead = true;
    SwitchAmbient(AudioClipName::ambientDefault);
    DisplayChase(true);
    GameplayManager::ShowCurrentRoomDoorIcons(true);
    FeedbackHandler::Feedback(FeedbackType::MonsterKilled);
    // Runs as the follow-up of the death clip, so the object stays until the clip has ended;
    // without an animation player it is destroyed at once.
    const auto gone = [this] { Platform::Destroy(GetObject()); };
    if (enemyAnimation) {
        enemyAnimation->PlayAnimation(EnemyAnimations::Death, gone);
    } else {
        gone();
    }
    // The share is passed as a parameter and not captured. A coroutine copies its parameters into
    // its own frame, but captures stay in the lambda object, which here is a temporary gone before
    // the wait is over.
    StartRoutine([](GameplayManager::ControlsShare dying) -> Platform::Routine {
        co_await Platform::Wait::Frames(2);
        // Released before the unlock, so the monster's own hold has ended by the time the buttons
        // are unlocked.
        dying.reset();
        GameplayManager::UnlockAllButtons();
    }(GameplayManager::HoldControls()));
}

void Enemy::Awake() {
    Character::Awake();
    // Keeps the animation player the template has set and searches only when there is none.
    if (!enemyAnimation) {
        enemyAnimation = GetObject().GetComponent<EnemySkeletonAnimation>();
    }
}

void Enemy::Start() {
    if (healthComponent) {
        deathToken = healthComponent->OnDeath.Add([this] { Die(); });
    }
    if (GameEventsManager::Prepared()) {
        enterRoomToken = GameEventsManager::Instance()->OnPlayerEnterRoom.Add(
            [this](Room& room) { OnPlayerEnteredRoom(room); });
    }
}

void Enemy::AfterEnable() {
    OnEnemyEnable();
}

void Enemy::OnDisable() {
    OnEnemyDisable();
}

// The callbacks capture this monster, so they must be removed before it goes. The health component
// and the event manager are tested first because either may be destroyed earlier.
void Enemy::OnDestroy() {
    if (deathToken && healthComponent) {
        healthComponent->OnDeath.Remove(*deathToken);
    }
    if (enterRoomToken && GameEventsManager::Prepared()) {
        GameEventsManager::Instance()->OnPlayerEnterRoom.Remove(*enterRoomToken);
    }
}

// The player's half of the dagger fight: the attack clip, then the damage clip, then the hit
// itself and back to idle. Without a player or an animation player it does nothing, and
// playerDamaged stays false as the caller set it.
void Enemy::PlayerFistChain(const GameplayManager::ControlsShare& fighting) {
    Player* player = ThePlayer();
    PlayerSkeletonAnimation* animation = player ? player->PlayerAnimation() : nullptr;
    if (!animation) {
        return;
    }
    SoundManager::Play(AudioClipName::DaggerAttack);
    animation->PlayAnimation(PlayerAnimations::DaggerAttack, [this, animation, fighting] {
        FeedbackHandler::Feedback(FeedbackType::PlayerTakeDamage);
        animation->PlayAnimation(PlayerAnimations::Damage, [this, animation, fighting] {
            HealthComponent* health = PlayerHealth();
            if (health) {
                health->Damage(damageOnAttack);
            }
            playerDamaged = true;
            // A blow that killed has started the death chain: idling now would drop its game over.
            if (health && health->Health() == 0) {
                return;
            }
            GameplayManager::UnlockAllButtons();
            animation->PlayAnimation(PlayerAnimations::Idle);
            DisplayBattleIcons();
        });
    });
}

bool Enemy::SettleBeforeQuit() {
    HealthComponent* health = PlayerHealth();
    GameplayManager* gameplay = Gameplay();
    if (!playerDamaged && health) {
        // The flag is set before the damage, so a second quit request does not apply the same hit
        // again.
        playerDamaged = true;
        // The attack on entry that was to kill still kills: a level must not be resumable with a
        // player who has no hit points left.
        health->Damage(attackKills ? FATAL_DAMAGE : damageOnAttack);
        // The game over is entered directly, so the state is right before the save below and does
        // not wait for the death animation.
        if (health->Health() == 0 && gameplay) {
            gameplay->ChangeState(GameplayState::GameOver);
        }
    }
    // A shot still under way costs its crossbow: one is taken from the inventory, so closing the
    // game does not give it back.
    if (!crossbowUsed) {
        crossbowUsed = true;
        PlayerInventoryComponent* inventory = PlayerInventory();
        if (BaseItem* crossbow = inventory ? inventory->GetItem(swordItem) : nullptr) {
            inventory->RemoveItem(*crossbow, 1);
        }
    }
    if (gameplay) {
        // Saved last, so the level on disk contains both the hit and the spent crossbow.
        gameplay->SaveLevel();
    }
    return true;
}

// The last parameter is the number of chase moves already made, which a fight leaves unchanged, so
// the event can be sent after the monster has been taken out of play.
void Enemy::LogEnemyAction(const char* combatChoice) const {
    if (const GameplayManager* gameplay = Gameplay()) {
        Vog::Managers::AnalyticsManager::Send("ev_enemy_action",
                                              gameplay->EnemyActionParams(combatChoice, FollowStepsLeft()));
    }
}
