/*
 * Keeps achievement progress moving from event to display. Events from the bus reach the two Feed
 * methods, which let the interpreter change the unfinished records; Claim pays a finished one, and
 * RestoreSavedState swaps in new definitions while carrying progress over by id. The records
 * belong to the project and are reached through the two accessors at each use, so the manager
 * itself holds just a list of sorted ids and its two bus tokens. That list is a snapshot: it has
 * to be sorted again after progress moves before it is shown.
 */
#include "framework/managers/AchievementManager.h"

#include "framework/managers/AchievementInterpreter.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/DeveloperOptions.h"
#include "framework/managers/LocalizationManager.h"
#include "framework/managers/ProjectSaveManager.h"
#include "framework/saves/FileSerializer.h"
#include "framework/utils/TimeUtils.h"
#include "platform/services/Files.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <charconv>

namespace Vog::Managers {
namespace {

using Saves::AchievementSaveObject;

constexpr std::string_view FALLBACK_LOCALE = "en-US";

// Lets callers loop without a null check. With records present the reference is to the project's
// live vector, so writes through it stick; otherwise it is one shared empty vector, cleared on
// each such call so that nothing added to it can show up later.
AchievementManager::Records& RecordsOrEmpty() {
    static AchievementManager::Records none;
    AchievementManager::Records* records = AchievementManager::GetAchievements();
    if (!records) {
        none.clear();
        return none;
    }
    return *records;
}

std::string CurrentLocale() {
    const LocalizationManager* localization = LocalizationManager::InstanceIfPresent();
    return localization && !localization->CurrentLocale().empty() ? localization->CurrentLocale()
                                                                  : std::string(FALLBACK_LOCALE);
}

// The records of one display group, sorted stably by `before`.
template <class Filter, class Before>
void AppendGroup(std::vector<int>& ids, const AchievementManager::Records& records, Filter filter, Before before) {
    std::vector<const AchievementSaveObject*> group;
    for (const AchievementSaveObject& record : records) {
        if (filter(record)) {
            group.push_back(&record);
        }
    }
    // Stable, so records that compare equal, such as two claimed at the same timestamp, keep the
    // order they have in the records.
    std::stable_sort(group.begin(), group.end(), before);
    for (const AchievementSaveObject* record : group) {
        ids.push_back(record->id);
    }
}

bool ByIdAscending(const AchievementSaveObject* left, const AchievementSaveObject* right) {
    return left->id < right->id;
}

void SaveLocal() {
    if (ProjectSaveManager* saveManager = ProjectSaveManager::InstanceIfPresent()) {
        saveManager->SaveLocal();
    }
}

void LogCompleted(const AchievementSaveObject& record) {
    Platform::Log::Info(Platform::Format("achievement {0} is completed", record.name));
}

} // namespace

// Installs functions that return null instead of empty ones: the accessors are called without a
// test, and calling an empty std::function throws std::bad_function_call.
void AchievementManager::UseDefaultAccessors() {
    GetAchievements = [] { return nullptr; };
    Save = [] { return nullptr; };
}

void AchievementManager::Prepare() {
    // The buses outlive every manager: a listener left behind by a manager gone must do nothing.
    const Platform::Ref<AchievementManager> self(this);
    // The bus hands over the base type, so the listener just passes it on and the Feed method
    // finds out the real one. The token is kept because OnDestroy needs it to stop this listener.
    metaToken = EventManager::StartListening(std::string(MetaEvent::EVENT_NAME), [self](const VogEventData& data) {
        if (self) {
            self->FeedMetaEvent(data);
        }
    });
    gameplayToken =
        EventManager::StartListening(std::string(GameplayEvent::EVENT_NAME), [self](const VogEventData& data) {
            if (self) {
                self->FeedGameplayEvent(data);
            }
        });
    SortAchievementIds();
    if (DeveloperOptions::Enabled()) {
        InitAchievementCommands();
    }
}

void AchievementManager::OnDestroy() {
    EventManager::StopListening(MetaEvent::EVENT_NAME, metaToken);
    EventManager::StopListening(GameplayEvent::EVENT_NAME, gameplayToken);
}

// The pointer goes into the records vector, so it must not be kept across anything that replaces
// or resizes that vector, such as RestoreSavedState. With duplicate ids the first record is found.
AchievementSaveObject* AchievementManager::GetAchievementById(int id) const {
    Records& records = RecordsOrEmpty();
    const auto found =
        std::find_if(records.begin(), records.end(), [id](const AchievementSaveObject& record) { return record.id == id; });
    return found == records.end() ? nullptr : &*found;
}

bool AchievementManager::AchievementDone(int id) const {
    if (id == 0) {
        return true;
    }
    const AchievementSaveObject* record = GetAchievementById(id);
    return record && record->Done();
}

bool AchievementManager::AllClaimed() const {
    const Records& records = RecordsOrEmpty();
    return std::none_of(records.begin(), records.end(),
                        [](const AchievementSaveObject& record) { return record.IsClaimable(); });
}

// Rebuilds the list from nothing on each call. AppendGroup looks for no duplicates, so an id
// appears once only as long as no two of the filters accept the same record.
void AchievementManager::SortAchievementIds() {
    const Records& records = RecordsOrEmpty();
    SortedAchievementIds.clear();
    AppendGroup(SortedAchievementIds, records, [](const auto& record) { return record.IsClaimable(); }, ByIdAscending);
    // A claimed record belongs to the last group only, done or not.
    AppendGroup(SortedAchievementIds, records,
                [](const auto& record) { return !record.claimed && record.IsInProgress(); }, ByIdAscending);
    AppendGroup(SortedAchievementIds, records,
                [](const auto& record) { return !record.claimed && record.IsWithNoProgress(); }, ByIdAscending);
    AppendGroup(SortedAchievementIds, records, [](const auto& record) { return record.claimed; },
                [](const AchievementSaveObject* left, const AchievementSaveObject* right) {
                    return left->claimedTime > right->claimedTime;
                });
}

std::optional<std::string> AchievementManager::ReadDefinitions(const std::string& locale) {
    // A locale may bring definitions of its own; otherwise every locale shares one file of text keys.
    // Missing definitions are no error of the game: a build may ship none.
    const std::string shared(DEFINITIONS_PATH);
    // For the locale en-US this is "Achievements/achievements_en-US"; the extension is added just
    // for the check on disk, as LoadText is given the path without it.
    const std::string own = shared + "_" + locale;
    const auto exists = [](const std::string& path) {
        return Platform::Files::Exists(Platform::Resources::ContentRoot() / (path + ".json"));
    };
    // The choice rests on existence alone: a locale's own file that is empty or corrupted ends in
    // no definitions, not in the shared ones.
    const std::string& path = exists(own) ? own : shared;
    const std::optional<std::string> text = exists(path) ? Platform::Resources::LoadText(path) : std::nullopt;
    if (!text || text->empty()) {
        Platform::Log::Warning("Achievements not loaded: " + path + " is missing or empty");
        return std::nullopt;
    }
    const Saves::ReadResult read = Saves::FileSerializer::ReadText(*text);
    if (read.status != Saves::ReadStatus::Ok) {
        Platform::Log::Warning("Achievements not loaded: " + path + " corrupted");
        return std::nullopt;
    }
    return read.json;
}

void AchievementManager::RestoreSavedState() {
    const std::optional<std::string> definitions = ReadDefinitions(CurrentLocale());
    ProjectSaveManager* saveManager = ProjectSaveManager::InstanceIfPresent();
    if (!definitions || !saveManager) {
        return;
    }
    // Taken before the definitions replace the block: afterwards the progress would be gone.
    const Saves::AchievementSave* stored = Save();
    const std::vector<AchievementSaveObject> previous = stored ? stored->achievementSaveObjects : Records{};
    const Platform::Json before = stored ? stored->ToJson() : Platform::Json();
    saveManager->AchievementsFromJson(*definitions);
    Records& records = RecordsOrEmpty();
    // Only the three progress fields travel; everything else comes from the new definitions. A
    // record whose id has gone from the definitions loses its progress, and a new id keeps what
    // the definitions gave it.
    for (const AchievementSaveObject& old : previous) {
        for (AchievementSaveObject& record : records) {
            if (record.id == old.id) {
                record.collected = old.collected;
                record.claimed = old.claimed;
                record.claimedTime = old.claimedTime;
            }
        }
    }
    SortAchievementIds();
    Platform::Log::Info("Achievements loaded");
    // A start with the same definitions changes nothing, so it has nothing to save.
    const Saves::AchievementSave* restored = Save();
    // Compared only after the progress is back in the records; an earlier comparison would take
    // the missing progress for a change.
    if (!restored || restored->ToJson() != before) {
        saveManager->SaveLocal();
    }
}

// With no save the result still holds an empty array, which the merge accepts. A record at 5 gives
// an entry with its id, collected 5 and its claimed flag; claimedTime is left out.
std::string AchievementManager::AchievementsSaveToJSON() {
    Platform::Json list = Platform::Json::array();
    if (const Saves::AchievementSave* save = Save()) {
        for (const AchievementSaveObject& record : save->achievementSaveObjects) {
            if (record.collected != 0) {
                list.push_back({{"id", record.id}, {"collected", record.collected}, {"claimed", record.claimed}});
            }
        }
    }
    return Platform::Json{{"achievementSaveObjects", list}}.dump();
}

// Changes records in memory only, neither sorting nor saving, and leaves records the text does not
// name as they are. Blank text, text that does not parse and a missing or wrongly typed list
// return before anything is changed.
void AchievementManager::AchievementsMergeFromJSON(std::string_view json, bool mergeSave) {
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return;
    }
    const auto parsed = Platform::ParseJson(json, "achievement progress");
    Saves::AchievementSave* save = Save();
    if (!parsed || !save || !parsed->contains("achievementSaveObjects") ||
        !(*parsed)["achievementSaveObjects"].is_array()) {
        return;
    }
    for (const Platform::Json& entry : (*parsed)["achievementSaveObjects"]) {
        int id = 0;
        int collected = 0;
        bool claimed = false;
        if (!Platform::ReadIfPresent(entry, "id", id)) {
            continue;
        }
        // A missing field keeps the 0 or false set above; without mergeSave an entry lacking
        // "collected" takes the record's progress back to 0.
        Platform::ReadIfPresent(entry, "collected", collected);
        Platform::ReadIfPresent(entry, "claimed", claimed);
        for (AchievementSaveObject& record : save->achievementSaveObjects) {
            if (record.id == id) {
                // Stored 7 against 5 in the text stays 7 with mergeSave and becomes 5 without it.
                record.collected = mergeSave ? std::max(record.collected, collected) : collected;
                record.claimed = mergeSave ? record.claimed : claimed;
            }
        }
    }
}

void AchievementManager::LogAchievements() const {
    const Records& records = RecordsOrEmpty();
    std::string listing = Platform::Format("Achievements ({0}):\n", records.size());
    for (const AchievementSaveObject& record : records) {
        listing += Platform::Format("id: {0}\tdescription: {1}\tcollected: {2}/{3}\n", record.id, record.description,
                                    record.collected, record.desiredCount);
    }
    Platform::Log::Info(listing);
}

// The claimed flag is tested before Done, so a claimed record answers AlreadyClaimed even if new
// definitions have raised its target above its progress.
AchievementManager::ClaimResult AchievementManager::Claim(int id) {
    AchievementSaveObject* record = GetAchievementById(id);
    if (!record) {
        return ClaimResult::NoSuchAchievement;
    }
    if (record->claimed) {
        return ClaimResult::AlreadyClaimed;
    }
    if (!record->Done()) {
        return ClaimResult::NotDone;
    }
    // Marked before the prize is granted, so another claim of this id is turned away and cannot
    // pay twice. The time must be set before the sort, which orders claimed records by it.
    record->claimed = true;
    record->claimedTime = Utils::TimeUtils::GetCurrentTimestamp();
    record->prize.Grant();
    SortAchievementIds();
    Platform::Log::Info(
        Platform::Format("achievement {0} is claimed: {1}", record->name, record->prize.ToString()));
    // A prize paid is the player's money: it goes to disk now, as a level's result does.
    if (ProjectSaveManager* saveManager = ProjectSaveManager::InstanceIfPresent()) {
        saveManager->SaveLocalForce();
    }
    return ClaimResult::Claimed;
}

void AchievementManager::InitAchievementCommands() {
    ConsoleManager::AddCommand({"achievements", "List achievements (tap claim to claim one).",
                                [] { return AchievementsListing(); }});
    ConsoleManager::AddCommand(
        {"achievement-claim", "Claim achievement", [](const std::string& id) { return ClaimCommand(id); }});
}

std::string AchievementManager::AchievementsListing() {
    AchievementManager* manager = InstanceIfPresent();
    if (!manager || RecordsOrEmpty().empty()) {
        return "There are no achievements.";
    }
    // Progress may have moved since the last sort.
    manager->SortAchievementIds();
    std::string listing = Platform::Format("Achievements ({0}):", RecordsOrEmpty().size());
    for (const int id : manager->SortedAchievementIds) {
        // Cannot be null here: the ids were rebuilt from these same records a few lines up.
        const AchievementSaveObject& record = *manager->GetAchievementById(id);
        listing += Platform::Format("\n{0}: {1} {2}/{3}", id, LocalizationManager::Text(record.name),
                                    record.ProgressClamped(), record.TargetValue());
        if (record.claimed) {
            listing += " claimed";
        } else if (record.IsClaimable()) {
            listing += ' ';
            // The link's text must match the command registered above: for id 3 it is
            // "achievement-claim 3", which brings "3" to ClaimCommand.
            listing += ConsoleManager::Link(Platform::Format("achievement-claim {0}", id), "claim");
        }
    }
    return listing;
}

std::string AchievementManager::ClaimCommand(const std::string& idText) {
    int id = 0;
    const char* end = idText.data() + idText.size();
    const auto [last, error] = std::from_chars(idText.data(), end, id);
    AchievementManager* manager = InstanceIfPresent();
    // "12" is an id; "", "12a" and a number too large for int are not. A missing manager gives the
    // same answer, so Claim is not called through null.
    if (error != std::errc() || last != end || !manager) {
        return "Tried to claim achievement \"" + idText + "\", but it is not an achievement id.";
    }
    switch (manager->Claim(id)) {
    case ClaimResult::Claimed:
        return Platform::Format("Achievement {0} claimed: {1}", id,
                                manager->GetAchievementById(id)->prize.ToString());
    case ClaimResult::NotDone:
        return Platform::Format("Achievement {0} is not done yet.", id);
    case ClaimResult::AlreadyClaimed:
        return Platform::Format("Achievement {0} is already claimed.", id);
    case ClaimResult::NoSuchAchievement:
        break;
    }
    return Platform::Format("There is no achievement {0}.", id);
}

// Gathered before the loop that changes them, so a record finishing midway is still handled once.
// Leaving done records out keeps a completion from being reported again and a later, smaller check
// value from undoing it. The pointers hold only while the records vector is not resized or
// replaced.
std::vector<AchievementSaveObject*> AchievementManager::NotDone() {
    std::vector<AchievementSaveObject*> pending;
    for (AchievementSaveObject& record : RecordsOrEmpty()) {
        if (!record.Done()) {
            pending.push_back(&record);
        }
    }
    return pending;
}

int AchievementManager::DoneCount() {
    const Records& records = RecordsOrEmpty();
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [](const AchievementSaveObject& record) { return record.Done(); }));
}

void AchievementManager::FeedMetaEvent(const VogEventData& eventData) {
    const auto* event = dynamic_cast<const MetaEvent*>(&eventData);
    if (!event) {
        Platform::Log::Warning("AchievementManager: a MetaEvent without its event type was ignored");
        return;
    }
    bool advanced = false;
    for (AchievementSaveObject* record : NotDone()) {
        const int before = record->collected;
        if (record->interpreterType == Saves::AchievementInterpreterType::checkValue) {
            AchievementInterpreter::ProcessCheckValueMetaAchievement(*record, *event);
        } else if (record->interpreterType == Saves::AchievementInterpreterType::counting) {
            AchievementInterpreter::ProcessCountingMetaAchievement(*record, *event);
        }
        // Compares values rather than trusting that a handler ran: a check value of 4 written over
        // 4 is no progress to save.
        advanced = advanced || record->collected != before;
        if (record->Done()) {
            LogCompleted(*record);
            if (AnalyticsManager* analytics = AnalyticsManager::InstanceIfPresent()) {
                // Counted afresh for each completion and including this one: with 4 done before,
                // two finishing in one event are sent as 5 and 6.
                analytics->LogEvent(std::string(COMPLETED_EVENT), {{"achievementID", std::to_string(record->id)},
                                                                   {"achievementsUnlocked", std::to_string(DoneCount())}});
            }
        }
    }
    // An event that moved nothing on leaves nothing new to write.
    if (advanced) {
        SaveLocal();
    }
}

void AchievementManager::FeedGameplayEvent(const VogEventData& eventData) {
    const auto* event = dynamic_cast<const GameplayEvent*>(&eventData);
    if (!event) {
        Platform::Log::Warning("AchievementManager: a GameplayEvent without its event type was ignored");
        return;
    }
    for (AchievementSaveObject* record : NotDone()) {
        // Check-value records are passed over because they take their number from metadata, which
        // only the meta path reads.
        if (record->interpreterType == Saves::AchievementInterpreterType::counting) {
            AchievementInterpreter::ProcessCountingGameplayAchievement(*record, *event);
            if (record->Done()) {
                LogCompleted(*record);
            }
        }
    }
}

} // namespace Vog::Managers
