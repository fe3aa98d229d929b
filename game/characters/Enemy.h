#pragma once
// Enemy: a monster waiting in a room. When the player walks in it attacks at once, spots the player
// and then follows one move behind for a fixed number of steps. While it shares the player's room it
// offers one fight button: the crossbow when the player carries one, else the dagger when the player
// can afford the hit points, else none.

#include "game/characters/Character.h"
#include "game/characters/EnemySkeletonAnimation.h"
#include "game/items/ItemIds.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/EnumNames.h"

#include <optional>
#include <string>
#include <vector>

class BaseItem;

class Enemy : public Character {
public:
    enum class EnemyState { Invalid = 0, Idle = 1, PlayerSpotted = 2, ChasingPlayer = 3 };

    // A blow that always kills: the player walked into a second monster while being chased.
    static constexpr int FATAL_DAMAGE = 999;
    static constexpr const char* DAGGER_ATTACK = "DaggerAttack";
    static constexpr const char* SWORD_ATTACK = "SwordAttack";

    // After every attack on entry; shared by all monsters.
    static inline Platform::Event<> AfterMonsterAttack;

    Platform::Ref<Platform::Object> buttonSword;
    Platform::Ref<Platform::Object> buttonFist;
    Platform::Ref<Platform::Object> chaseSteps;
    std::vector<Platform::Ref<Platform::Object>> steps;
    // The item whose presence in the inventory offers the crossbow button.
    std::string swordItem{ItemIds::SWORD};
    int damageOnEnter = 1;
    int damageOnAttack = 1;
    int numberOfStepsToFollow = 3;
    Platform::Ref<EnemySkeletonAnimation> enemyAnimation;
    // False while a hit on the player is pending; false while a crossbow shot is pending.
    bool playerDamaged = true;
    bool crossbowUsed = true;
    bool imDead = false;
    int followStepsLeft = 0;

    EnemySkeletonAnimation* EnemyAnimation() const { return enemyAnimation.Get(); }
    EnemyState CurrentState() const { return currentState; }
    // Chase moves already made, in spite of the name: what the continue save keeps.
    int FollowStepsLeft() const { return numberOfStepsToFollow - followStepsLeft; }

    // The guarded change: Idle from anywhere, PlayerSpotted only from Idle, ChasingPlayer only from
    // PlayerSpotted.
    void ChangeState(EnemyState newState);
    void OnPlayerEnteredRoom(Room& room);
    // Back into a chase on a resumed level, `steps` chase moves already made.
    void SetChaseAndStepsLeft(int steps);
    // The fight buttons' tap handler.
    void OnObjectClicked(Platform::Object& clickedObject);
    void DisplayBattleIcons();
    void DisplayChase(bool forceDisable);
    void DeactivateAll();

    // One chase move: leaves its room and follows the player through the same door.
    void Move(Platform::Vector2 direction, Room& moveStartRoom) override;
    Waypoints GetWaypoints(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction) override;
    void OnMoveEnded(Room& moveEndedInRoom) override;
    Platform::Object* GetMoveFinishPoint(Room& nextRoom) override;
    void StartMovingAnimation() override;
    void StopMovingAnimation() override;

    virtual void OnEnemyEnable();
    virtual void OnEnemyDisable();
    virtual void OnIdle();
    virtual void OnPlayerSpotted();
    virtual void OnChasingPlayer();
    virtual void OnFistAttack();
    virtual void OnSwordAttack();
    virtual void Die();

    void Awake() override;
    void Start() override;
    void AfterEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Listed by the room it stands in and alive: a monster being fought is out of its room already.
    bool OffersAFight() const;
    // A heart taken beside this monster can afford the dagger again; a monster elsewhere stays as it is.
    void OnPlayerHealthChanged();
    void PlayerFistChain(const GameplayManager::ControlsShare& fighting);
    // Applied before the application may quit: a pending hit or shot is not dodged by closing the game.
    bool SettleBeforeQuit();
    void LogEnemyAction(const char* combatChoice) const;

    EnemyState currentState = EnemyState::Invalid;
    std::optional<Platform::EventToken> deathToken;
    std::optional<Platform::EventToken> enterRoomToken;
    std::optional<Platform::EventToken> itemAddedToken;
    std::optional<Platform::EventToken> healthChangedToken;
    std::optional<Platform::EventToken> quitToken;
    // The death the turn logic decided before the current attack began.
    bool attackKills = false;
};
GLOOMHALL_ENUM_NAMES(Enemy::EnemyState, Invalid, Idle, PlayerSpotted, ChasingPlayer)
