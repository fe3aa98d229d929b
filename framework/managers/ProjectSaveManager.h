#pragma once
// ProjectSaveManager: the owner of the game's one save object for the whole run, and the judge of
// when it is written. Requests that come in bursts (every turn saves) are gathered: the file is
// written 0.2 s of real time after the last request of a burst, never later than 30 s after its
// first. A forced write goes out at once and settles any pending one. A pending write lives only in
// memory: the application root forces one when the game pauses or quits.

#include "framework/managers/Manager.h"
#include "framework/saves/MainSaveAbstract.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class ProjectSaveManager : public Manager<ProjectSaveManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ProjectSaveManager";

    enum SaveCallType : int { all = -1, none = 0, onFocusLost = 1, onPaused = 2, onQuit = 4 };

    virtual float DelayBetweenSavesMin() const { return 0; }
    virtual float DelayBeforeSaveMin() const { return 0.2f; }
    virtual float DelayBeforeSaveMax() const { return 30; }
    virtual void RestoreCustomSavedStates() {}
    virtual int PredefinedSaveCalls() const { return none; }

    // The game's save kind replaces the framework's before anything is loaded.
    template <class TSave> void UseSaveType() { save = std::make_unique<TSave>(); }
    Saves::MainSaveAbstract& SaveObject() { return *save; }
    Saves::PlayerProgressSave& PlayerProgressSave() { return save->playerProgressSave; }
    Saves::CurrencySave& CurrencySave() { return save->currencySave; }
    Saves::AchievementSave& AchievementsSave() { return save->achievementsSave; }
    void AchievementsFromJson(std::string_view json);

    // A debounced write.
    void SaveLocal();
    // A write now; it also settles a pending debounced one.
    void SaveLocalForce();
    void SaveLocalNow();
    // Loads the save file; a damaged one is kept aside and the defaults stand (see LoadProblem).
    void LoadSaveData();
    void RestoreSavedStates();
    // Writes an empty save and starts again from the defaults.
    void ResetSaves();
    std::string UserGamerId() const { return {}; }
    bool PlayerHasProgress() const { return save->PlayerProgress(); }
    bool SaveCallAllowed(int saveCallType) const;

    bool SaveSnapshot(std::string_view name);
    bool DeleteSnapshot(std::string_view name);
    void DeleteAllSnapshots();
    std::optional<std::vector<std::string>> GetSnapshotsNames() const;
    // The snapshot becomes the save, in memory and on disk; false, changing nothing, for none.
    bool LoadSnapshot(std::string_view name);
    // Raised once a loaded snapshot has become the save: whatever shows the old save's state on
    // screen (a level in play) catches up with the new one.
    Platform::Event<> snapshotLoaded;

    // What a tester looks at: the requests made, the writes done this run, whether one is pending,
    // and what was wrong with the file found at start (none when it was fine or absent).
    int SaveLocalRequests() const { return saveLocalRequests; }
    int SaveLocalForceRequests() const { return saveLocalForceRequests; }
    int LoadRequests() const { return loadRequests; }
    int RestoreRequests() const { return restoreRequests; }
    int Writes() const { return writes; }
    bool SaveScheduled() const { return saveScheduled; }
    const std::optional<std::string>& LoadProblem() const { return loadProblem; }

    void Prepare() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    bool DueForWrite() const;

    std::unique_ptr<Saves::MainSaveAbstract> save;
    double lastSaveTime = -1;
    double nextSaveTime = -1;
    double firstSaveCallTime = -1;
    bool saveScheduled = false;
    Platform::RoutineHandle delayedSaveRoutine;
    std::optional<std::string> loadProblem;
    int saveLocalRequests = 0;
    int saveLocalForceRequests = 0;
    int loadRequests = 0;
    int restoreRequests = 0;
    int writes = 0;
};

} // namespace Vog::Managers
