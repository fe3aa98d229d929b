/*
 * Stores the main save and its named snapshots, and loads them again. Saving goes from the save
 * object through its JSON text to a FileSerializer on a path built here; loading runs the same way
 * back. A main file that cannot be used is renamed aside and reported, so the game can go on with
 * a fresh save. Snapshots use the same file format in a folder of their own, and their names are
 * checked before they become paths.
 */
#include "framework/saves/SaveSystem.h"

#include "framework/saves/FileSerializer.h"
#include "framework/utils/TimeUtils.h"
#include "platform/core/Time.h"
#include "platform/services/Crypto.h"
#include "platform/services/Files.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <chrono>

namespace Vog::Saves {
namespace {

std::string TwoDigits(int value) {
    return Vog::Utils::TimeUtils::ToStringAtLeastTwoDigits(value);
}

// "dd-MM-yyyy_HH-mm-ss" of the local clock.
std::string LocalSnapshotName() {
    // The clock is read once, so the date and time in the name belong to the same moment.
    const Platform::LocalDateTime now = Platform::Time::LocalNow();
    return TwoDigits(now.day) + "-" + TwoDigits(now.month) + "-" + std::to_string(now.year) + "_" +
           TwoDigits(now.hour) + "-" + TwoDigits(now.minute) + "-" + TwoDigits(now.second);
}

// "yyyyMMdd-HHmmss" in UTC, for the damaged file kept aside.
std::string UtcStamp() {
    const std::int64_t now = Platform::Time::UnixNow();
    const auto days =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{now}});
    const std::chrono::year_month_day date{days};
    // What remains after the whole days are taken off. For now = 90061 the day is 2 January 1970
    // and the rest is 90061 - 86400 = 3661 seconds, so the stamp is "19700102-010101".
    const std::int64_t secondsOfDay = now - std::chrono::sys_seconds{days}.time_since_epoch().count();
    return std::to_string(static_cast<int>(date.year())) +
           TwoDigits(static_cast<int>(unsigned(date.month()))) +
           TwoDigits(static_cast<int>(unsigned(date.day()))) + "-" +
           TwoDigits(static_cast<int>(secondsOfDay / 3600)) +
           TwoDigits(static_cast<int>(secondsOfDay / 60 % 60)) +
           TwoDigits(static_cast<int>(secondsOfDay % 60));
}

// Text for log messages; real paths are joined by std::filesystem.
std::string Shown(const std::string& userDirectory, std::string_view name) {
    return userDirectory + "\\" + std::string(name);
}

} // namespace

std::filesystem::path SaveSystem::GetBaseDirectory() {
    return Platform::Files::DataDirectory();
}

// An empty result adds no folder name when joined to the base directory. Hashing turns an id of
// whatever characters into 40 hex digits that can serve as a folder name.
std::string SaveSystem::UserDirectory(const MainSaveAbstract& save, std::string_view userGamerId) {
    if (save.LocalOnly() || userGamerId.empty()) {
        return {};
    }
    return FileSerializer::SHA1ComputeHashToString(userGamerId);
}

std::filesystem::path SaveSystem::SaveFilePath(const MainSaveAbstract& save, std::string_view userGamerId) {
    const std::filesystem::path folder = GetBaseDirectory() / UserDirectory(save, userGamerId);
    // Happens for reads as well, since FromStorage gets its path here.
    Platform::Files::CreateDirectories(folder);
    return folder / save.FileName();
}

// Creates nothing, so GetSnapshotsNames can tell that no snapshot folder exists.
std::filesystem::path SaveSystem::SnapshotsDirectory(const MainSaveAbstract& save,
                                                     std::string_view userGamerId) {
    return GetBaseDirectory() / UserDirectory(save, userGamerId) / SNAPSHOTS_DIR_NAME;
}

std::string SaveSystem::PrepareDataAsJSON(MainSaveAbstract& save) {
    std::string json = save.PrepareDataAsJSON();
    // A subclass whose own writer gives no text falls back to the generic one. The save is not
    // const because the before-save hooks change it.
    return json.empty() ? save.ToJson().dump() : json;
}

std::string SaveSystem::DataAsJson(MainSaveAbstract& save, const SavePreparation& prepareSave) {
    if (!prepareSave) {
        return PrepareDataAsJSON(save);
    }
    // The callback returns a separate save to be written out. If it gives none, the caller gets an
    // empty string.
    const std::unique_ptr<MainSaveAbstract> prepared = prepareSave(save);
    if (!prepared) {
        Platform::Log::Error("SaveSystem.DataAsJson(): the preparation of " + save.FileName() +
                             " gave no save");
        return {};
    }
    return PrepareDataAsJSON(*prepared);
}

bool SaveSystem::SaveToStorage(MainSaveAbstract& save, std::string_view userGamerId) {
    const bool written = FileSerializer(SaveFilePath(save, userGamerId)).Write(PrepareDataAsJSON(save));
    if (written) {
        Platform::Log::Info("file saved: " + Shown(UserDirectory(save, userGamerId), save.FileName()));
    }
    return written;
}

// Returns nothing when play can go on normally: the save was loaded, there was no file, or the
// file holds empty text. A returned string describes a file that could not be used.
std::optional<std::string> SaveSystem::FromStorage(std::string_view userGamerId, MainSaveAbstract& save) {
    const std::filesystem::path file = SaveFilePath(save, userGamerId);
    const ReadResult read = FileSerializer(file).Read();
    Platform::Log::Info("file read: " + Shown(UserDirectory(save, userGamerId), save.FileName()));
    // Empty text is what ResetSave writes, so it means no save yet and not damage.
    if (read.status == ReadStatus::Missing || (read.status == ReadStatus::Ok && read.json.empty())) {
        return std::nullopt;
    }
    // Text that is no JSON object is refused before anything of `save` changes.
    if (read.status == ReadStatus::Ok && LoadDataFromJSON(read.json, save)) {
        return std::nullopt;
    }
    const std::string problem = read.status == ReadStatus::Corrupted ? " corrupted" : " holds no save";
    // Done before returning, because the next SaveToStorage writes to this same path and would
    // replace the damaged file.
    const std::string kept = KeepDamagedFile(file);
    Platform::Log::Error(Platform::Format("{0}{1}: kept as {2}; the game starts from a fresh save",
                                          file.string(), problem, kept));
    return save.FileName() + problem + ", kept as " + kept;
}

std::string SaveSystem::KeepDamagedFile(const std::filesystem::path& file) {
    std::filesystem::path kept = file;
    // += appends to the file name without a separator, so the kept file stays in the same folder
    // as the original.
    kept += std::string(CORRUPTED_SUFFIX) + UtcStamp();
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, so loading can carry on.
    std::filesystem::rename(file, kept, error);
    if (error) {
        Platform::Log::Error(
            Platform::Format("{0} could not be kept aside: {1}", file.string(), error.message()));
    }
    return kept.filename().string();
}

// Leaves `save` itself unchanged; the caller has to switch to the returned object.
std::unique_ptr<MainSaveAbstract> SaveSystem::ResetSave(const MainSaveAbstract& save,
                                                        std::string_view userGamerId) {
    FileSerializer(SaveFilePath(save, userGamerId)).Write("");
    Platform::Log::Info("file reset: " + Shown(UserDirectory(save, userGamerId), save.FileName()));
    return save.CreateFresh();
}

bool SaveSystem::LoadDataFromJSON(std::string_view json, MainSaveAbstract& save) {
    // The subclass's reader is asked first; false, the default answer, passes the text on to the
    // generic reader.
    return save.LoadDataFromJSON(std::string(json)) || save.DataFromJson(json);
}

bool SaveSystem::IsPlainFileName(std::string_view name) {
    // The length 4 is needed because the set contains a NUL, at which a plain C string would end.
    const bool hasForbidden = name.find_first_of(std::string_view("/\\\0:", 4)) != std::string_view::npos;
    // Two dots in a row are refused anywhere in the name: "a.b" passes, "a..b" does not.
    return !name.empty() && !hasForbidden && name != "." && name != ".." &&
           name.find("..") == std::string_view::npos;
}

// Saving, fetching and deleting a snapshot all get their path here, so the name check applies to
// each of them.
std::optional<std::filesystem::path> SaveSystem::SnapshotPath(const MainSaveAbstract& save,
                                                              std::string_view userGamerId,
                                                              std::string_view snapshotName) {
    if (!IsPlainFileName(snapshotName)) {
        Platform::Log::Error("SaveSystem: a snapshot name must be a plain file name - refused");
        return std::nullopt;
    }
    return SnapshotsDirectory(save, userGamerId) / std::string(snapshotName);
}

bool SaveSystem::SaveSnapshot(MainSaveAbstract& save, std::string_view userGamerId,
                              std::string_view snapshotName) {
    std::string name = snapshotName.empty() ? LocalSnapshotName() : std::string(snapshotName);
    // Replaced before the path is built, so "my save 1" is stored, and later listed, as
    // "my_save_1".
    std::replace(name.begin(), name.end(), ' ', '_');
    const auto path = SnapshotPath(save, userGamerId, name);
    // Evaluated left to right: the path is tested before it is dereferenced, and the folder is
    // made before the file is written.
    if (!path || !Platform::Files::CreateDirectories(path->parent_path()) ||
        !FileSerializer(*path).Write(PrepareDataAsJSON(save))) {
        return false;
    }
    Platform::Log::Info("SaveSystem.SaveSnapshot(): snapshot saved - " + UserDirectory(save, userGamerId) +
                        "snapshots/" + name);
    return true;
}

std::optional<std::vector<std::string>> SaveSystem::GetSnapshotsNames(const MainSaveAbstract& save,
                                                                      std::string_view userGamerId) {
    const std::filesystem::path folder = SnapshotsDirectory(save, userGamerId);
    if (!Platform::Files::Exists(folder)) {
        Platform::Log::Info("SaveSystem.GetSnapshotsNames(): there's no snapshots directory - " +
                            folder.string());
        // No folder gives no value, while an existing but empty folder gives an empty list.
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& file : Platform::Files::ListFiles(folder)) {
        names.push_back(file.filename().string());
    }
    return names;
}

std::unique_ptr<MainSaveAbstract> SaveSystem::GetSnapshot(const MainSaveAbstract& save,
                                                          std::string_view userGamerId,
                                                          std::string_view snapshotName) {
    const auto path = SnapshotPath(save, userGamerId, snapshotName);
    // A refused name yields a default ReadResult, whose status is Missing, and so ends in the null
    // return below.
    const ReadResult read = path ? FileSerializer(*path).Read() : ReadResult{};
    // Loading into a new object keeps the live save untouched and leaves defaults where the
    // snapshot lacks a member. Its parts register themselves on construction, so Instance() of
    // those types now designates the snapshot's parts.
    std::unique_ptr<MainSaveAbstract> snapshot = save.CreateFresh();
    if (read.status != ReadStatus::Ok || read.json.empty() || !LoadDataFromJSON(read.json, *snapshot)) {
        return nullptr;
    }
    Platform::Log::Info("SaveSystem.GetSnapshot(): snapshot fetched - " + UserDirectory(save, userGamerId) +
                        "/snapshots/" + std::string(snapshotName));
    return snapshot;
}

bool SaveSystem::DeleteSnapshot(const MainSaveAbstract& save, std::string_view userGamerId,
                                std::string_view snapshotName) {
    const auto path = SnapshotPath(save, userGamerId, snapshotName);
    if (!path) {
        return false;
    }
    // A snapshot that is already gone also counts as not deleted.
    if (!Platform::Files::Exists(*path)) {
        Platform::Log::Info("SaveSystem.DeleteSnapshot(): file doesn't exist - " + path->string());
        return false;
    }
    return Platform::Files::Remove(*path);
}

void SaveSystem::DeleteAllSnapshots(const MainSaveAbstract& save, std::string_view userGamerId) {
    // The names are collected before the first deletion, so the folder is not changed while it is
    // being listed. One failed deletion does not stop the others.
    for (const std::string& name :
         GetSnapshotsNames(save, userGamerId).value_or(std::vector<std::string>{})) {
        DeleteSnapshot(save, userGamerId, name);
    }
}

} // namespace Vog::Saves
