#pragma once
// AchievementInterpreter: how an event moves a record on. A counting record adds what the event
// counts (1 by default, or the metadata its "toCount" condition names); a check-value record takes the
// named metadata as its progress. Conditions on "result" and "mode" must match the event's metadata.

#include "framework/managers/AchievementEvents.h"
#include "framework/saves/AchievementSave.h"

namespace Vog::Managers {

class AchievementInterpreter {
public:
    static void ProcessCountingGameplayAchievement(Saves::AchievementSaveObject& record, const GameplayEvent& event);
    static void ProcessCountingMetaAchievement(Saves::AchievementSaveObject& record, const MetaEvent& event);
    static void ProcessCheckValueMetaAchievement(Saves::AchievementSaveObject& record, const MetaEvent& event);
    static bool DoesMetaDataSatisfyAchievement(const Saves::AchievementSaveObject& record, const MetaEvent& event);
    // What a counting record gains from the event: 0 when its conditions fail.
    static int CollectedAmount(const Saves::AchievementSaveObject& record, const MetaEvent& event);
};

} // namespace Vog::Managers
