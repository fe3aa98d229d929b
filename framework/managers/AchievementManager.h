#pragma once
// AchievementManager: advances the achievement records from the data bus's "MetaEvent" and
// "GameplayEvent", reports completions to analytics, orders the records for display, loads the
// definitions from content (keeping the progress already made) and exports and merges progress.
// The project says where the records live by installing the two accessors; by default there are none.

#include "framework/managers/AchievementEvents.h"
#include "framework/managers/EventManager.h"
#include "framework/managers/Manager.h"
#include "framework/saves/AchievementSave.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class AchievementManager : public Manager<AchievementManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::AchievementManager";
    static constexpr std::string_view DEFINITIONS_PATH = "Achievements/achievements";
    static constexpr std::string_view COMPLETED_EVENT = "ev_achievement";

    using Records = std::vector<Saves::AchievementSaveObject>;
    enum class ClaimResult { Claimed, NoSuchAchievement, NotDone, AlreadyClaimed };

    // Where the records and their save live; none means no records at all.
    static inline std::function<Records*()> GetAchievements = [] { return nullptr; };
    static inline std::function<Saves::AchievementSave*()> Save = [] { return nullptr; };
    static void UseDefaultAccessors();

    // Claimable by id, then in progress by id, then untouched by id, then claimed, latest first; each
    // record once.
    std::vector<int> SortedAchievementIds;

    Saves::AchievementSaveObject* GetAchievementById(int id) const;
    // Id 0 stands for "no achievement needed" and is always done.
    bool AchievementDone(int id) const;
    bool AllClaimed() const;
    void SortAchievementIds();
    // Reads the definitions for the current locale in place of the stored block, then puts the
    // progress of the block as it was back into them.
    void RestoreSavedState();
    // Progress of every record that has any, as JSON.
    static std::string AchievementsSaveToJSON();
    // With mergeSave the larger progress and any claim win; without it the text's values stand.
    static void AchievementsMergeFromJSON(std::string_view json, bool mergeSave);
    void LogAchievements() const;
    // A done record not yet claimed becomes claimed now, its prize is paid into the currencies and
    // the save is written at once; anything else changes nothing.
    ClaimResult Claim(int id);
    // The console's "achievements" (the records in display order, a claim link on each claimable
    // one) and "achievement-claim ID"; registered in runs with developer options.
    static void InitAchievementCommands();
    static std::string AchievementsListing();
    static std::string ClaimCommand(const std::string& idText);

    void FeedMetaEvent(const VogEventData& eventData);
    void FeedGameplayEvent(const VogEventData& eventData);

    void Prepare() override;
    void OnDestroy() override;

private:
    static std::optional<std::string> ReadDefinitions(const std::string& locale);
    static std::vector<Saves::AchievementSaveObject*> NotDone();
    static int DoneCount();

    EventManager::DataBus::Token metaToken{};
    EventManager::DataBus::Token gameplayToken{};
};

} // namespace Vog::Managers
