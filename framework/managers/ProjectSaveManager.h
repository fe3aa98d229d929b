#pragma once
// ProjectSaveManager: the owner of the player's save for the whole run. For now the save lives in
// memory only: nothing is read from or written to disk. Every load, restore and save request is
// counted, so start-up and the forced saves can be checked; the file and the debounce come later.

#include "framework/managers/Manager.h"

#include <cstdint>
#include <string_view>

namespace Vog::Managers {

// The part of the player's progress start-up keeps: local-midnight stamps in Unix seconds.
struct PlayerProgressSave {
    std::int64_t sessionDayZeroTimestamp = 0;
    std::int64_t sessionPreviousTimestamp = 0;
};

class ProjectSaveManager : public Manager<ProjectSaveManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ProjectSaveManager";

    PlayerProgressSave playerProgress;

    // Requests, counted; none of them touches the disk yet.
    void LoadLocal() { ++loadRequests; }
    void RestoreSavedStates() { ++restoreRequests; }
    void SaveLocal() { ++saveLocalRequests; }
    void SaveLocalForce() { ++saveLocalForceRequests; }

    int LoadRequests() const { return loadRequests; }
    int RestoreRequests() const { return restoreRequests; }
    int SaveLocalRequests() const { return saveLocalRequests; }
    int SaveLocalForceRequests() const { return saveLocalForceRequests; }

private:
    int loadRequests = 0;
    int restoreRequests = 0;
    int saveLocalRequests = 0;
    int saveLocalForceRequests = 0;
};

} // namespace Vog::Managers
