#pragma once
// Player: the character the user steers. It walks one room per move through a door and, on arriving,
// tells the rest of the game that a room was entered and hands the turn to the computer.

#include "game/characters/Character.h"
#include "game/characters/PlayerSkeletonAnimation.h"
#include "platform/core/Ref.h"

class Player : public Character {
public:
    Platform::Ref<PlayerSkeletonAnimation> playerAnimation;

    PlayerSkeletonAnimation* PlayerAnimation() const { return playerAnimation.Get(); }

    // Tags its object, so the hit points it carries are the ones shown on screen.
    void Awake() override;

    Waypoints GetWaypoints(Room& currentRoom, Room& nextRoom, Platform::Vector2 direction) override;
    void OnMoveEnded(Room& moveEndedInRoom) override;
    Platform::Object* GetMoveFinishPoint(Room& nextRoom) override;
    void StartMovingAnimation() override;
    void StopMovingAnimation() override;
};
