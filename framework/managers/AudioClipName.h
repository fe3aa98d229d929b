#pragma once
// Vog::Sounds: the names by which the game asks for a sound. Content maps each name to the audio it
// plays, so code never names an asset.

#include "platform/services/EnumNames.h"

namespace Vog::Sounds {

enum class AudioSourceName { invalid = 0, ambientMusic = 1, guiFeedback = 2, poolable = 3 };

enum class AudioClipName {
    invalid = 100,
    none = 100,
    ambientDefault = 101,
    guiPopupOpened = 102,
    guiDialogOpened = 103,
    guiSinglescreenOpened = 104,
    guiButtonOnClick = 105,
    guiButtonOnPressed = 106,
    MonsterAttack = 200,
    EnterRoomWithTreasure = 201,
    EnterRoomWithItem = 202,
    OpenAndCloseMap = 203,
    MonsterFootsteps = 204,
    SixthSenseActivation = 205,
    FailSound = 206,
    WinSound = 207,
    PlayerFootsteps = 208,
    MonsterKilled = 209,
    PlayerKilled = 210,
    NoTreasureKey = 500,
    TakeTreasure = 501,
    TakeItem = 502,
    TakeKey = 503,
    AttackMonsterCrossbow = 504,
    Heal = 505,
    PlayerTakeDamage = 506,
    AttackMonsterDagger = 507,
    FluteTeleport = 508,
    Lantern = 509,
    CrossbowAttack = 510,
    DaggerAttack = 511,
    Fight = 750,
    MainMenu = 751,
};

GLOOMHALL_ENUM_NAMES(AudioSourceName, invalid, ambientMusic, guiFeedback, poolable)
// `none` shares invalid's value; printing gives the first name.
GLOOMHALL_ENUM_NAMES(AudioClipName, invalid, ambientDefault, guiPopupOpened, guiDialogOpened,
                     guiSinglescreenOpened, guiButtonOnClick, guiButtonOnPressed, MonsterAttack,
                     EnterRoomWithTreasure, EnterRoomWithItem, OpenAndCloseMap, MonsterFootsteps,
                     SixthSenseActivation, FailSound, WinSound, PlayerFootsteps, MonsterKilled, PlayerKilled,
                     NoTreasureKey, TakeTreasure, TakeItem, TakeKey, AttackMonsterCrossbow, Heal,
                     PlayerTakeDamage, AttackMonsterDagger, FluteTeleport, Lantern, CrossbowAttack,
                     DaggerAttack, Fight, MainMenu)

} // namespace Vog::Sounds
