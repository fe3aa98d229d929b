#pragma once
// The vibrations the interface can ask for, and the feedback kinds that pair a vibration with a sound.

#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <map>
#include <string_view>

namespace Vog::Managers {

// 0..8 are the haptics package's presets of the same number; None plays nothing.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};
GLOOMHALL_ENUM_NAMES(HapticTypes, Selection, Success, Warning, Failure, LightImpact, MediumImpact,
                     HeavyImpact, RigidImpact, SoftImpact, None)

// Numbered as the clip names, so a feedback kind finds its sound by number: a button's click, and the
// blows the player feels in the hand (a monster killed, being hurt, being killed).
enum class FeedbackType {
    Invalid = 0,
    guiButtonOnClick = 105,
    MonsterKilled = 209,
    PlayerKilled = 210,
    PlayerTakeDamage = 506,
};
GLOOMHALL_ENUM_NAMES(FeedbackType, Invalid, guiButtonOnClick, MonsterKilled, PlayerKilled, PlayerTakeDamage)

// The root's table from feedback kind to vibration, authored in content.
using HapticTable = std::map<FeedbackType, HapticTypes>;

// The table from its content form, {"guiButtonOnClick": "Selection", ...}. An entry naming an unknown
// kind or vibration is logged as "source: hapticTable: what" and left out; the rest still counts.
HapticTable ReadHapticTable(const Platform::Json& json, std::string_view source);

} // namespace Vog::Managers
