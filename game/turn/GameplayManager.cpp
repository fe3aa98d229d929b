#include "game/turn/GameplayManager.h"

#include "framework/managers/EventManager.h"
#include "game/characters/Player.h"
#include "game/level/Door.h"
#include "game/turn/GameEventsManager.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace {

using Vog::Managers::EventManager;

std::string GridText(Platform::Vector2 position) {
    return Platform::Format("({0}, {1})", position.x, position.y);
}

} // namespace

void GameplayManager::ChangeState(GameplayState newState) {
    Platform::Log::Info(Platform::Format("Change gameplay state from {0} to {1}",
                                         Platform::EnumNames<GameplayState>::ToString(currentState),
                                         Platform::EnumNames<GameplayState>::ToString(newState)));
    if (!Accepts(newState)) {
        return;
    }
    switch (newState) {
    case GameplayState::Invalid:
        currentState = GameplayState::Invalid;
        break;
    case GameplayState::PlayerTurn:
        EnterPlayerTurn();
        break;
    case GameplayState::PlayerMove:
        EventManager::TriggerGuiEvent(LOCK_BUTTONS_EVENT);
        SetStateAndAnnounce(newState);
        OnPlayerMove();
        break;
    case GameplayState::ComputerTurn:
        EventManager::TriggerGuiEvent(LOCK_BUTTONS_EVENT);
        SetStateAndAnnounce(newState);
        OnComputerTurn();
        break;
    case GameplayState::MapView:
        SetStateAndAnnounce(newState);
        break;
    case GameplayState::GameOver:
        EventManager::TriggerGuiEvent(LOCK_BUTTONS_EVENT);
        SetStateAndAnnounce(newState);
        break;
    }
}

void GameplayManager::ChangeRoom(Room& newRoom) {
    PreviousRoom = CurrentRoom;
    CurrentRoom = newRoom;
}

void GameplayManager::AfterEnable() {
    Door::onPressed = [this](Door& door) { OnDoorPressed(door); };
}

void GameplayManager::OnDisable() {
    Door::onPressed = nullptr;
}

bool GameplayManager::Accepts(GameplayState newState) const {
    if (newState == currentState) {
        return false;
    }
    // Walking and the map view are the player's choices, so only the player's turn can lead there.
    const bool playersChoice = newState == GameplayState::PlayerMove || newState == GameplayState::MapView;
    return !playersChoice || currentState == GameplayState::PlayerTurn;
}

void GameplayManager::EnterPlayerTurn() {
    // A pending attack or death unlocks the buttons itself once it has played.
    if (!playerWillDie && !playerWillTakeDamage) {
        EventManager::TriggerGuiEvent(UNLOCK_BUTTONS_EVENT);
    } else {
        playerWillTakeDamage = false;
    }
    SetStateAndAnnounce(GameplayState::PlayerTurn);
}

void GameplayManager::SetStateAndAnnounce(GameplayState newState) {
    currentState = newState;
    // Without the events manager Instance has logged why; the state has changed all the same.
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnGameplayStateChanged.Raise(newState);
    }
}

void GameplayManager::OnPlayerMove() {
    if (!CurrentLevel || !CurrentRoom || !player) {
        Platform::Log::Error("GameplayManager: a move needs a level, a current room and a player");
        return;
    }
    const Platform::Vector2 targetPosition = CurrentRoom->roomPosition + NextMoveDirection;
    Platform::Log::Info(Platform::Format("Player moves from {0} towards {1}",
                                         GridText(CurrentRoom->roomPosition), GridText(targetPosition)));
    const Room* target = CurrentLevel->GetRoomOnPosition(targetPosition);
    // The last hit point cannot survive the attack waiting in there.
    const bool lastHitPoint = player->healthComponent && player->healthComponent->Health() <= 1;
    if (target && target->IsEnemyHere() && lastHitPoint) {
        playerWillDie = true;
    }
    player->Move(NextMoveDirection, *CurrentRoom);
}

void GameplayManager::OnComputerTurn() {
    // Until monsters give chase, nobody but the player takes turns.
    ChangeState(GameplayState::PlayerTurn);
}

void GameplayManager::OnDoorPressed(const Door& door) {
    if (!CurrentRoom || door.parentRoom != CurrentRoom) {
        return;
    }
    // A tap during a walk is refused; it must not redirect the walk in progress either.
    if (Accepts(GameplayState::PlayerMove)) {
        NextMoveDirection = door.direction;
    }
    ChangeState(GameplayState::PlayerMove);
}
