/*
 * Reads, writes and lists files, reporting failures through return values and the log instead of
 * throwing file system errors. Whole-file writes go through WriteAtomic: the contents go to a
 * temporary file in the target's folder, are flushed, and are then renamed over the target, so a
 * reader sees either the old file or the new one. AppendText writes straight to the file instead.
 * The data directory and the write fault used by tests are shared process-wide state.
 */
#include "platform/services/Files.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace Platform {
namespace {

struct FilesState {
    fs::path dataDirectory;
    Files::WriteFault writeFault;
};

FilesState& State() {
    static FilesState state;
    return state;
}

// Must be called right after the failing system call, since a later call may overwrite errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

void LogFailure(std::string_view action, const fs::path& path, const std::error_code& error) {
    Log::Error(fmt::format("Could not {} {}: {}", action, path.string(), error.message()));
}

fs::path DefaultDataDirectory() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "Vog" / "Gloomhall";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "Vog" / "Gloomhall";
    }
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping the game's data in the working directory");
    return fs::path("Vog") / "Gloomhall";
}

// Owns a POSIX file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Some file systems report a failed write only here.
    std::error_code Close() {
        const int closing = std::exchange(fd, -1);
        return closing >= 0 && ::close(closing) != 0 ? LastError() : std::error_code{};
    }

private:
    int fd;
};

// Loops because write may accept fewer bytes than offered. The fault is asked before each chunk,
// with the bytes written so far, so a test can fail a write part-way; empty contents ask nothing
// and write nothing.
std::error_code WriteAll(int fd, std::string_view contents, const Files::WriteFault& fault) {
    std::size_t written = 0;
    while (written < contents.size()) {
        if (fault && fault(written)) {
            return std::make_error_code(std::errc::no_space_on_device);
        }
        const std::size_t chunk = std::min(contents.size() - written, Files::WRITE_CHUNK);
        const ssize_t result = ::write(fd, contents.data() + written, chunk);
        if (result < 0 && errno != EINTR) {
            return LastError();
        }
        // An interrupted call returns -1 and counts as 0 bytes here, so the same chunk is offered
        // again.
        written += static_cast<std::size_t>(std::max<ssize_t>(result, 0));
    }
    return {};
}

// A temporary file beside the target; removed again unless it was renamed over the target.
class TempFile {
public:
    // The initialisers run in the order the members are declared: path must exist before mkstemp
    // fills it in, and openError must read errno straight after mkstemp.
    explicit TempFile(const fs::path& target)
        : target(target), path(target.string() + ".tmp.XXXXXX"), descriptor(::mkstemp(path.data())),
          openError(descriptor.IsOpen() ? std::error_code{} : LastError()) {}
    ~TempFile() {
        descriptor.Close();
        // With openError set there is no file to remove, and after the rename the temporary name
        // no longer exists.
        if (!openError && !renamed) {
            ::unlink(path.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::error_code Write(std::string_view contents) {
        return openError ? openError : WriteAll(descriptor.Get(), contents, State().writeFault);
    }

    // Flushes the contents to disk, then swaps the file in.
    std::error_code RenameOverTarget() {
        if (::fsync(descriptor.Get()) != 0) {
            return LastError();
        }
        if (const auto error = descriptor.Close()) {
            return error;
        }
        if (::rename(path.c_str(), target.c_str()) != 0) {
            return LastError();
        }
        renamed = true;
        return {};
    }

private:
    fs::path target;
    std::string path; // mkstemp fills in the unique part
    Descriptor descriptor;
    std::error_code openError;
    bool renamed = false;
};

// Makes the rename itself durable. The new file is already in place, so a failure here is only
// reported: some file systems cannot sync a folder at all.
void SyncFolder(const fs::path& folder) {
    const Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.IsOpen() || ::fsync(descriptor.Get()) != 0) {
        Log::Warning(fmt::format("Could not flush folder {}: {}", folder.string(), LastError().message()));
    }
}

// Appends until read returns 0, the end of the file. After an error, text may hold the part read
// so far, which ReadText discards.
std::error_code ReadAll(int fd, std::string& text) {
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t result = ::read(fd, buffer, sizeof buffer);
        if (result == 0) {
            return {};
        }
        if (result < 0 && errno != EINTR) {
            return LastError();
        }
        text.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(result, 0)));
    }
}

} // namespace

void Files::SetDataDirectory(const fs::path& directory) {
    State().dataDirectory = directory;
}

// The default is worked out on the first call that finds no directory set, and then kept, so later
// changes to the environment have no effect. Setting an empty path brings the default back. The
// folder is created if needed on each call, and the path is returned even when that fails.
fs::path Files::DataDirectory() {
    auto& directory = State().dataDirectory;
    if (directory.empty()) {
        directory = DefaultDataDirectory();
    }
    CreateDirectories(directory);
    return directory;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    const Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.IsOpen()) {
        // A file that does not exist gives nullopt without a log line; other reasons for failing
        // to open are logged.
        if (errno != ENOENT) {
            LogFailure("read", path, LastError());
        }
        return std::nullopt;
    }
    std::string text;
    if (const auto error = ReadAll(descriptor.Get(), text)) {
        LogFailure("read", path, error);
        return std::nullopt;
    }
    return text;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view contents) {
    std::error_code error;
    {
        TempFile temp(path);
        error = temp.Write(contents);
        if (!error) {
            error = temp.RenameOverTarget();
        }
    }
    if (error) {
        LogFailure("write", path, error);
        return false;
    }
    SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return true;
}

// An empty file gives an empty list, while an unreadable one gives nullopt. Blank lines are kept,
// but a final line break adds no extra line: "a\r\n\nb\n" gives "a", "" and "b".
std::optional<std::vector<std::string>> Files::ReadLines(const fs::path& path) {
    const auto text = ReadText(path);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string_view rest = *text;
    while (!rest.empty()) {
        // Without a further line break find returns npos, and min makes the rest of the text the
        // last line. For "ab\ncd", end is 2 and three characters go; then end is 2 again and min
        // limits the removal to the two left.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines;
}

// ReadLines gives the same list back unless an entry contains a line break or ends in a carriage
// return.
bool Files::WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return WriteAtomic(path, text);
}

// Not atomic: a failure part-way can leave the first part of the text in the file. The contents
// are not flushed to disk either, unlike in WriteAtomic.
bool Files::AppendText(const fs::path& path, std::string_view text) {
    // Opened first: the folder is looked for only when it is missing, so a line costs one open, one
    // write and one close (the analytics log takes one for every event).
    const auto open = [&path] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666); };
    int fd = open();
    // Only a missing folder is worth a second try. CreateDirectories logs its own failure, so
    // returning false there needs no further message.
    if (fd < 0 && errno == ENOENT && path.has_parent_path()) {
        if (!CreateDirectories(path.parent_path())) {
            return false;
        }
        fd = open();
    }
    Descriptor file(fd);
    // The empty fault keeps the one set for tests out of appends.
    std::error_code error = file.IsOpen() ? WriteAll(file.Get(), text, {}) : LastError();
    // A close error counts only if the write went well, so the first cause is the one logged.
    if (const std::error_code closed = file.Close(); !error) {
        error = closed;
    }
    if (error) {
        LogFailure("append to", path, error);
        return false;
    }
    return true;
}

// Gives 0 for a missing or unreadable file as well as for an empty one.
std::uintmax_t Files::Size(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

bool Files::Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        LogFailure("rename", from, error);
    }
    return !error;
}

// A failed check, such as one denied by folder permissions, also gives false.
bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// A folder that is already there counts as success.
bool Files::CreateDirectories(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        LogFailure("create folder", directory, error);
    }
    return !error;
}

// Removing something that does not exist succeeds too, because the library reports no error for
// it.
bool Files::Remove(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        LogFailure("remove", path, error);
    }
    return !error;
}

// Lists regular files directly inside the folder, without going into subfolders. A missing folder
// gives an empty list without a log line; if the walk fails part-way, the error is logged and the
// files found so far are returned.
std::vector<fs::path> Files::ListFiles(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError)) {
            files.push_back(it->path());
        }
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        LogFailure("list", directory, error);
    }
    // Directory order is unspecified, so sorting gives callers the same order every time.
    std::sort(files.begin(), files.end());
    return files;
}

void Files::SetWriteFaultForTesting(WriteFault fault) {
    State().writeFault = std::move(fault);
}

} // namespace Platform
