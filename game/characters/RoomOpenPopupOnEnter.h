#pragma once
// RoomOpenPopupOnEnter: explains a monster encounter. Placed by the level's content in a room and
// bound to that room's entry, it waits for the monster there to spot the player, holds the controls
// (and keeps the monster's attack from handing them back), waits its delay, opens its popup over the
// fight and then gives the controls back.

#include "framework/managers/ComponentWrapper.h"
#include "game/turn/GameStates.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Event.h"

#include <optional>

class RoomOpenPopupOnEnter : public Vog::Managers::ComponentWrapper {
public:
    Popups popupToOpen = Popups::Tutorial_One;
    float delay = 0;
    bool playOnce = true;
    bool isPlayedOnce = false;

    void OnPlayerEnteredRoom();
    // After a monster's attack: the attack has just unlocked the controls and shown its fight buttons.
    void BlockUI();
    bool IsListeningToAttacks() const { return afterAttackToken.has_value(); }

    void OnDisable() override;

private:
    Platform::Routine PopupRoutine();
    void StopListeningToAttacks();

    std::optional<Platform::EventToken> afterAttackToken;
    GameplayManager::ControlsShare hold;
};
