#pragma once
// SaveSystem: the save object to and from its file, "GAMESAVE.json" in the data folder, and named
// snapshots of it in "snapshots/" beside it. A damaged save found on loading is moved aside as
// "GAMESAVE.json.corrupted-<UTC date and time>" and the defaults stand, so the game always starts
// and the damaged file is still there to look at.

#include "framework/saves/MainSaveAbstract.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Saves {

class SaveSystem {
public:
    static constexpr std::string_view SNAPSHOTS_DIR_NAME = "snapshots";
    static constexpr std::string_view CORRUPTED_SUFFIX = ".corrupted-";

    static std::filesystem::path GetBaseDirectory();
    // Empty for a local save or an empty id, else the hex SHA-1 of the id.
    static std::string UserDirectory(const MainSaveAbstract& save, std::string_view userGamerId);
    static std::filesystem::path SaveFilePath(const MainSaveAbstract& save, std::string_view userGamerId);
    static std::filesystem::path SnapshotsDirectory(const MainSaveAbstract& save,
                                                    std::string_view userGamerId);

    static bool SaveToStorage(MainSaveAbstract& save, std::string_view userGamerId);
    // Reads the save file into `save`. Empty when the file was fine or missing; otherwise what was
    // wrong with it, the file having been moved aside and `save` left as it was.
    static std::optional<std::string> FromStorage(std::string_view userGamerId, MainSaveAbstract& save);
    // Writes an empty save and gives a fresh object of the same kind.
    static std::unique_ptr<MainSaveAbstract> ResetSave(const MainSaveAbstract& save,
                                                       std::string_view userGamerId);
    // The object's own JSON, or the generic writer's when a save gives none of its own.
    static std::string PrepareDataAsJSON(MainSaveAbstract& save);
    // The JSON of what `prepareSave` makes of the save (a trimmed copy, say), else of the save itself.
    // A preparation that gives nothing is logged and gives the empty text.
    using SavePreparation = std::function<std::unique_ptr<MainSaveAbstract>(MainSaveAbstract&)>;
    static std::string DataAsJson(MainSaveAbstract& save, const SavePreparation& prepareSave = {});
    // The object's own reader, else the generic one; false for text that is not a save.
    static bool LoadDataFromJSON(std::string_view json, MainSaveAbstract& save);

    // Names are plain file names: no folder separators, no "..", no absolute path, no NUL. An empty
    // name becomes the local date and time "dd-MM-yyyy_HH-mm-ss"; spaces become "_".
    static bool SaveSnapshot(MainSaveAbstract& save, std::string_view userGamerId,
                             std::string_view snapshotName);
    static std::optional<std::vector<std::string>> GetSnapshotsNames(const MainSaveAbstract& save,
                                                                     std::string_view userGamerId);
    // A fresh object of the save's kind read from the snapshot, or none.
    static std::unique_ptr<MainSaveAbstract>
    GetSnapshot(const MainSaveAbstract& save, std::string_view userGamerId, std::string_view snapshotName);
    static bool DeleteSnapshot(const MainSaveAbstract& save, std::string_view userGamerId,
                               std::string_view snapshotName);
    static void DeleteAllSnapshots(const MainSaveAbstract& save, std::string_view userGamerId);

    static bool IsPlainFileName(std::string_view name);

private:
    // The snapshot's path, or none (logged) for a name that is not a plain file name.
    static std::optional<std::filesystem::path>
    SnapshotPath(const MainSaveAbstract& save, std::string_view userGamerId, std::string_view snapshotName);
    static std::string KeepDamagedFile(const std::filesystem::path& file);
};

} // namespace Vog::Saves
