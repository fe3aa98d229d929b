#pragma once
// Turn loop: the game-wide events through which the level, the characters, the items and the
// gameplay screen tell each other what happened, and the states those events carry. Gameplay code
// never touches the interface; it fires these and the screen listens.

#include "framework/managers/Manager.h"
#include "game/turn/GameStates.h"
#include "game/turn/GameplayState.h"
#include "platform/core/Event.h"

#include <string_view>

// Taken by reference, so whoever fires these later needs no change here.
class Room;
class BaseItem;

class GameEventsManager : public Vog::Managers::Manager<GameEventsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "GameEventsManager";

    Platform::Event<Room&> OnPlayerEnterRoom;
    Platform::Event<GameplayState> OnGameplayStateChanged;
    Platform::Event<> OnNumberOfEnemiesChanged;
    Platform::Event<> OnTreasureCollected;
    Platform::Event<> OnPlayerHealthChanged;
    Platform::Event<> OnForcedGameplayUIReset;
    // The item and its stack after the change.
    Platform::Event<BaseItem&, int> OnItemAddedToInventory;
    Platform::Event<BaseItem&, int> OnItemRemovedFromInventory;
    Platform::Event<Room&> OnRoomClickedInMapView;
    Platform::Event<> OnEndLevelElementClicked;
    Platform::Event<> OnTeleportClicked;
    Platform::Event<> OnLanternClicked;
    Platform::Event<GameStates> OnGameStateChanged;
    Platform::Event<> OnUpdateContentFillers;

    // Every event starts empty.
    void Prepare() override;
};
