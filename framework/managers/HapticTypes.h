#pragma once
// The vibrations the interface can ask for, and the feedback kinds that pair a vibration with a sound.

#include "platform/services/EnumNames.h"

#include <map>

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

// Numbered as the clip names, so a feedback kind finds its sound by number.
enum class FeedbackType { Invalid = 0, guiButtonOnClick = 105 };
GLOOMHALL_ENUM_NAMES(FeedbackType, Invalid, guiButtonOnClick)

// The root's table from feedback kind to vibration, authored in content.
using HapticTable = std::map<FeedbackType, HapticTypes>;

} // namespace Vog::Managers
