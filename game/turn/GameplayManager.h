#pragma once
// GameplayManager: runs the level in play. It holds the turn state and is its only writer, knows the
// current and previous room, and drives the alternation of the player's turn, the player's walk and
// the computer's turn.

#include "framework/managers/Manager.h"
#include "game/level/Level.h"
#include "game/level/Room.h"
#include "game/turn/GameplayState.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string_view>

class Door;
class Player;

class GameplayManager : public Vog::Managers::Manager<GameplayManager> {
public:
    static constexpr std::string_view TYPE_NAME = "GameplayManager";
    static constexpr std::string_view LOCK_BUTTONS_EVENT = "guiLockAllButtons";
    static constexpr std::string_view UNLOCK_BUTTONS_EVENT = "guiUnlockAllButtons";

    // The direction of the move being made.
    Platform::Vector2 NextMoveDirection{};
    Platform::Ref<Level> CurrentLevel;
    // Written by ChangeRoom.
    Platform::Ref<Room> CurrentRoom;
    Platform::Ref<Room> PreviousRoom;
    // The player's death is already decided by the current move.
    bool playerWillDie = false;
    // The player walked into a monster's room and the attack is pending.
    bool playerWillTakeDamage = false;
    bool mapViewOpened = false;
    Platform::Ref<::Player> player;

    GameplayState CurrentState() const { return currentState; }
    int NumberOfStars() const { return numberOfStars; }
    bool PlayerWillDie() const { return playerWillDie; }
    bool PlayerWillTakeDamage() const { return playerWillTakeDamage; }
    bool IsMapViewOpened() const { return mapViewOpened; }

    // The only writer of the state. PlayerMove and MapView are refused outside PlayerTurn.
    void ChangeState(GameplayState newState);
    void ChangeRoom(Room& newRoom);

    void AfterEnable() override;
    void OnDisable() override;

private:
    bool Accepts(GameplayState newState) const;
    void EnterPlayerTurn();
    void SetStateAndAnnounce(GameplayState newState);
    void OnPlayerMove();
    void OnComputerTurn();
    void OnDoorPressed(const Door& door);

    GameplayState currentState = GameplayState::Invalid;
    int numberOfStars = 0;
};
