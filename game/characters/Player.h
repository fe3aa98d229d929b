#pragma once
// Player: the character the user steers. It walks one room per move through a door and, on arriving,
// tells the rest of the game that a room was entered and hands the turn to the computer. Its own
// damage and death play out as animation chains with the controls locked, and death ends the level.

#include "game/characters/Character.h"
#include "game/characters/PlayerSkeletonAnimation.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <optional>

class PlayerInventoryComponent;

class Player : public Character {
public:
    Platform::Ref<PlayerSkeletonAnimation> playerAnimation;
    // Content may set it; otherwise it is the one beside this.
    Platform::Ref<PlayerInventoryComponent> inventoryComponent;

    PlayerSkeletonAnimation* PlayerAnimation() const { return playerAnimation.Get(); }
    PlayerInventoryComponent* Inventory() const { return inventoryComponent.Get(); }

    // Tags its object, so the hit points it carries are the ones shown on screen.
    void Awake() override;

    Waypoints GetWaypoints(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction) override;
    void OnMoveEnded(Room& moveEndedInRoom) override;
    Platform::Object* GetMoveFinishPoint(Room& nextRoom) override;
    void StartMovingAnimation() override;
    void StopMovingAnimation() override;

    // Listeners of the health component: hurt and alive, and dead.
    void Damage();
    void Die();

    void Start() override;
    void OnDestroy() override;

private:
    std::optional<Platform::EventToken> damageToken;
    std::optional<Platform::EventToken> deathToken;
};
