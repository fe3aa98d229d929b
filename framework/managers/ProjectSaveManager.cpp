/*
 * Holds the current save object and funnels both debounced and forced requests into SaveLocalNow,
 * which writes it and clears the schedule. SaveLocal only sets deadlines; a routine polls
 * DueForWrite and writes once they have passed. Resetting or loading a snapshot swaps the whole
 * object, then restores the running state from it, then forces a write. The save must exist,
 * through UseSaveType or Prepare, before the other methods use it.
 */
#include "framework/managers/ProjectSaveManager.h"

#include "framework/managers/CurrencyManager.h"
#include "framework/saves/SaveSystem.h"
#include "platform/core/Time.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace Vog::Managers {
namespace {

using Vog::Saves::SaveSystem;

double Now() {
    return Platform::Time::RealTimeSinceStart();
}

} // namespace

void ProjectSaveManager::Prepare() {
    // A save kind already chosen through UseSaveType is kept; the framework's own is only the
    // fallback.
    if (!save) {
        save = std::make_unique<Saves::MainSaveAbstract>();
    }
}

void ProjectSaveManager::AchievementsFromJson(std::string_view json) {
    if (const auto parsed = Platform::ParseJson(json, "achievements")) {
        // Text that does not parse leaves the achievements alone. Parsed text first resets them,
        // so nothing old is mixed in, and a value that is not an object leaves them at their
        // defaults.
        save->achievementsSave = {};
        if (parsed->is_object()) {
            save->achievementsSave.FromJson(*parsed);
            save->achievementsSave.OnAfterDeserialize();
        }
    }
}

void ProjectSaveManager::SaveLocal() {
    ++saveLocalRequests;
    Platform::Log::Info(Platform::Format("{0} SaveManager - SaveLocal", Now()));
    // One routine serves the whole burst: a further request only moves nextSaveTime. With the
    // default delay, requests at 10.0 and 10.1 move it from 10.2 to 10.3. firstSaveCallTime stays
    // put, so the upper limit still counts from the first request.
    if (saveScheduled) {
        nextSaveTime = Now() + DelayBeforeSaveMin();
        Platform::Log::Info(Platform::Format("{0} SaveManager - Save scheduled +{1}s, next = {2}", Now(),
                                             DelayBeforeSaveMin(), nextSaveTime));
        return;
    }
    saveScheduled = true;
    firstSaveCallTime = Now();
    nextSaveTime = Now() + DelayBeforeSaveMin();
    Platform::Log::Info(
        Platform::Format("{0} SaveManager - Save schedule started, next = {1}", Now(), nextSaveTime));
    // The routine ends with its action, so it must not be stopped from inside it.
    delayedSaveRoutine = StartRoutineWhen(
        [this] {
            delayedSaveRoutine = {};
            SaveLocalNow();
        },
        [this] { return DueForWrite(); });
}

bool ProjectSaveManager::DueForWrite() const {
    // The spacing rule must hold together with one of the two deadlines. A negative lastSaveTime
    // means no write has been attempted yet, so there is nothing to keep a distance from. If
    // requests keep arriving from 10.0 on, nextSaveTime keeps moving away, but the default limit
    // lets the write through just after 40.0.
    const double now = Now();
    const bool spacedFromLast = lastSaveTime < 0 || now > lastSaveTime + DelayBetweenSavesMin();
    const bool settled = now > nextSaveTime || now > firstSaveCallTime + DelayBeforeSaveMax();
    return spacedFromLast && settled;
}

void ProjectSaveManager::SaveLocalForce() {
    ++saveLocalForceRequests;
    Platform::Log::Info(Platform::Format("{0} SaveManager - SaveLocalForce", Now()));
    SaveLocalNow();
}

void ProjectSaveManager::SaveLocalNow() {
    Platform::Log::Info(Platform::Format("{0} SaveManager - SaveToStorage", Now()));
    // Only a successful write is counted; the time and the schedule are updated either way.
    if (SaveSystem::SaveToStorage(*save, UserGamerId())) {
        ++writes;
    }
    lastSaveTime = Now();
    saveScheduled = false;
    // The handle is still set only when the write came from outside the routine. Stopping it then
    // keeps the same burst from being written a second time.
    if (delayedSaveRoutine) {
        StopRoutineSafe(delayedSaveRoutine);
        delayedSaveRoutine = {};
    }
}

void ProjectSaveManager::LoadSaveData() {
    ++loadRequests;
    // The existing object is filled in place, so its kind is kept. Running state does not change
    // until RestoreSavedStates is called.
    loadProblem = SaveSystem::FromStorage(UserGamerId(), *save);
}

void ProjectSaveManager::RestoreSavedStates() {
    ++restoreRequests;
    if (CurrencyManager* currencies = CurrencyManager::InstanceIfPresent()) {
        currencies->RestoreSavedState();
    }
    RestoreCustomSavedStates();
}

void ProjectSaveManager::ResetSaves() {
    save = SaveSystem::ResetSave(*save, UserGamerId());
    RestoreSavedStates();
    SaveLocalForce();
}

bool ProjectSaveManager::SaveCallAllowed(int saveCallType) const {
    // Every bit asked for must be in the predefined mask: with a mask of 6, onPaused (2) passes
    // and onFocusLost (1) does not. A request of none would match any mask, hence the last test.
    return Prepared() && (saveCallType & PredefinedSaveCalls()) == saveCallType && saveCallType != none;
}

bool ProjectSaveManager::SaveSnapshot(std::string_view name) {
    return SaveSystem::SaveSnapshot(*save, UserGamerId(), name);
}

bool ProjectSaveManager::DeleteSnapshot(std::string_view name) {
    return SaveSystem::DeleteSnapshot(*save, UserGamerId(), name);
}

void ProjectSaveManager::DeleteAllSnapshots() {
    SaveSystem::DeleteAllSnapshots(*save, UserGamerId());
}

std::optional<std::vector<std::string>> ProjectSaveManager::GetSnapshotsNames() const {
    return SaveSystem::GetSnapshotsNames(*save, UserGamerId());
}

bool ProjectSaveManager::LoadSnapshot(std::string_view name) {
    std::unique_ptr<Saves::MainSaveAbstract> snapshot = SaveSystem::GetSnapshot(*save, UserGamerId(), name);
    if (!snapshot) {
        return false;
    }
    // This destroys the old save, so references obtained earlier from SaveObject or the other
    // accessors must be fetched again.
    save = std::move(snapshot);
    RestoreSavedStates();
    SaveLocalForce();
    Platform::Log::Info("SaveManager.LoadSnapshot(): snapshot " + std::string(name) + " loaded.");
    snapshotLoaded.Raise();
    return true;
}

void ProjectSaveManager::OnApplicationQuit() {
    if (SaveCallAllowed(onQuit)) {
        SaveLocalForce();
    }
}

void ProjectSaveManager::OnApplicationFocus(bool focused) {
    if (!focused && SaveCallAllowed(onFocusLost)) {
        SaveLocalForce();
    }
}

void ProjectSaveManager::OnApplicationPause(bool paused) {
    if (paused && SaveCallAllowed(onPaused)) {
        SaveLocalForce();
    }
}

} // namespace Vog::Managers
