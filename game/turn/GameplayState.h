#pragma once
// The turn state of a level in play; only the gameplay manager's ChangeState writes it.

#include "platform/services/EnumNames.h"

enum class GameplayState {
    Invalid = 0,
    PlayerTurn = 1,
    PlayerMove = 2,
    ComputerTurn = 3,
    MapView = 4,
    GameOver = 5,
};
GLOOMHALL_ENUM_NAMES(GameplayState, Invalid, PlayerTurn, PlayerMove, ComputerTurn, MapView, GameOver)
