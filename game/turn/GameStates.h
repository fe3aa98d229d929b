#pragma once
// The application's state, and the screens and popups the game opens by name: the GUI element that
// opens is the one named after the value, so these names must match the scene's elements.

#include "platform/services/EnumNames.h"

enum class GameStates {
    None = 0,
    Loading = 1,
    MainMenu = 2,
    Game = 3,
};
GLOOMHALL_ENUM_NAMES(GameStates, None, Loading, MainMenu, Game)

enum class Screens {
    MainMenu = 0,
    Levels = 1,
    Settings = 2,
    Gameplay = 3,
    Map = 4,
};
GLOOMHALL_ENUM_NAMES(Screens, MainMenu, Levels, Settings, Gameplay, Map)

enum class Popups {
    FinishLevel = 0,
    GameWon = 1,
    GameLost = 2,
    Pause = 3,
    Tutorial_One = 4,
    ResumeGame = 5,
    Settings = 6,
    Tutorial_Two = 7,
    Tutorial_Three = 8,
};
GLOOMHALL_ENUM_NAMES(Popups, FinishLevel, GameWon, GameLost, Pause, Tutorial_One, ResumeGame, Settings,
                     Tutorial_Two, Tutorial_Three)
