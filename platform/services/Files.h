#pragma once
// The file system as the game sees it: the persistent data directory and whole-file reads and writes.
// Writes replace a file atomically, so a crash or a full disk never leaves a half-written save: the old
// file stays until the new one is complete on disk. Failures are logged with the path and the OS error.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Files {
public:
    using WriteFault = std::function<bool(std::size_t bytesWritten)>;

    // Atomic writes go to disk in chunks of this size.
    static constexpr std::size_t WRITE_CHUNK = 64 * 1024;

    // The command line's --data-dir; an empty path goes back to the default, $XDG_DATA_HOME/Vog/Gloomhall
    // or else $HOME/.local/share/Vog/Gloomhall.
    static void SetDataDirectory(const std::filesystem::path& directory);
    // Created when missing.
    static std::filesystem::path DataDirectory();

    // A missing file yields nullopt quietly (no save yet); any other failure is logged.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over `path`. On
    // failure the temporary file is removed and the old file is left as it was.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view contents);

    // Lines split at "\n", with a trailing "\r" dropped so files edited on Windows read the same.
    static std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
    // Each line ends with "\n"; written atomically.
    static bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

    // For logs, not saves: appends to the end of the file (made when missing) and flushes it.
    static bool AppendText(const std::filesystem::path& path, std::string_view text);
    // Bytes in the file; 0 when there is none.
    static std::uintmax_t Size(const std::filesystem::path& path);
    // Moves `from` onto `to`, replacing what was there.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    static bool Exists(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& directory);
    // Removes a file or an empty folder; true when nothing is left at `path`.
    static bool Remove(const std::filesystem::path& path);
    // The regular files directly inside `directory`, sorted by name; none when it does not exist.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& directory);

    // Called before each chunk of an atomic write with the bytes written so far; returning true fails
    // that write as a full disk would. An empty function turns the fault off.
    static void SetWriteFaultForTesting(WriteFault fault);
};

} // namespace Platform
