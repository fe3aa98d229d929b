/*
 * Exercises the file functions on a real disk inside the temporary folder that the fixture
 * provides. Writing, listing and removing are checked by reading the folder back, and failures by
 * their return value together with the captured log. A fault hook stops a write part way to show
 * that the old file survives. The last part sets environment variables for one scope and checks
 * which data directory is chosen from them.
 */
#include "platform/services/Files.h"

#include "TempDataDirectory.h"
#include "platform/services/Log.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Platform::Files;
using Platform::LogCapture;
using Platform::LogLevel;

using FilesTest = ServicesTest::TempDataDirectory;

TEST_F(FilesTest, WriteAtomicCreatesAndReplacesFiles) {
    const fs::path file = Dir() / "save.json";
    ASSERT_TRUE(Files::WriteAtomic(file, "first"));
    EXPECT_EQ(Files::ReadText(file), "first");
    ASSERT_TRUE(Files::WriteAtomic(file, "second, and longer"));
    EXPECT_EQ(Files::ReadText(file), "second, and longer");
    ASSERT_TRUE(Files::WriteAtomic(file, ""));
    EXPECT_EQ(Files::ReadText(file), "");
    // Besides the contents, the folder must hold nothing but the target, so three writes left no
    // helper file behind.
    EXPECT_EQ(Files::ListFiles(Dir()), std::vector{file});
}

TEST_F(FilesTest, TextKeepsEveryByte) {
    const fs::path file = Dir() / "bytes.bin";
    // Three full chunks and 17 bytes more, so the write loop also has to handle a short last
    // chunk.
    std::string bytes(3 * Files::WRITE_CHUNK + 17, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Since 7 is odd, the low byte of i * 7 runs through all 256 values, among them zero,
        // carriage return and line feed. A text-mode conversion or a stop at zero would change the
        // result.
        bytes[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
    EXPECT_EQ(Files::ReadText(file), bytes);
}

struct FaultCase {
    const char* name;
    // No value means that there is no file before the write, which differs from an empty file.
    std::optional<std::string> oldContents;
    std::size_t failAfter; // bytes
};

class AtomicWriteFault : public FilesTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AtomicWriteFault, LeavesTheOldFileAndNoTemporaryFile) {
    const auto& param = GetParam();
    const fs::path file = Dir() / "save.json";
    if (param.oldContents) {
        ASSERT_TRUE(Files::WriteAtomic(file, *param.oldContents));
    }
    std::size_t writtenWhenFailed = 0;
    // The hook is told how many bytes are written so far and answers true to make the write fail
    // there. It also records the count, so the test can see where the write stopped.
    Files::SetWriteFaultForTesting([&](std::size_t written) {
        writtenWhenFailed = written;
        return written >= param.failAfter;
    });

    const LogCapture log;
    // Four chunks are more than any case's failure point of 0, 1 or 2 chunks, so the fault strikes
    // before the data is complete.
    EXPECT_FALSE(Files::WriteAtomic(file, std::string(4 * Files::WRITE_CHUNK, 'n')));

    // The last recorded count equals the limit only if the hook is asked exactly at that chunk
    // boundary and not again after the failure.
    EXPECT_EQ(writtenWhenFailed, param.failAfter);
    // Both sides are optionals, so the case without an old file expects the read to find no file
    // at all.
    EXPECT_EQ(Files::ReadText(file), param.oldContents);
    EXPECT_EQ(Files::ListFiles(Dir()), param.oldContents ? std::vector{file} : std::vector<fs::path>{});
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, AtomicWriteFault,
    ::testing::Values(FaultCase{"MidWayOverAnOldFile", "old save", 2 * Files::WRITE_CHUNK},
                      FaultCase{"AtOnceOverAnOldFile", "old save", 0},
                      FaultCase{"MidWayWithoutAnOldFile", std::nullopt, Files::WRITE_CHUNK}),
    [](const auto& info) { return std::string(info.param.name); });

// WriteAtomic does not make the parent folder, unlike AppendText, so callers have to create it
// first.
TEST_F(FilesTest, WriteAtomicIntoAMissingFolderFailsNamingThePath) {
    const fs::path file = Dir() / "missing" / "save.json";
    const LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(file, "data"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_FALSE(Files::Exists(Dir() / "missing"));
}

TEST_F(FilesTest, AppendTextAddsToTheEndAndMakesTheMissingFolder) {
    const fs::path file = Dir() / "logs" / "deep" / "events.jsonl";
    ASSERT_TRUE(Files::AppendText(file, "one\n"));
    ASSERT_TRUE(Files::AppendText(file, "two\n"));
    EXPECT_EQ(Files::ReadText(file), "one\ntwo\n");
}

TEST_F(FilesTest, AppendTextToAFolderFailsNamingThePath) {
    const LogCapture log;
    EXPECT_FALSE(Files::AppendText(Dir(), "line\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, Dir().string()));
}

TEST_F(FilesTest, ReadTextOfAMissingFileIsQuiet) {
    const LogCapture log;
    EXPECT_EQ(Files::ReadText(Dir() / "absent.txt"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

// A missing file and a folder both read as no value. The log is what tells them apart: absence is
// normal and quiet, a path that exists but cannot be read is an error.
TEST_F(FilesTest, ReadTextOfAFolderLogsAnError) {
    const LogCapture log;
    EXPECT_EQ(Files::ReadText(Dir()), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, Dir().string()));
}

struct LinesCase {
    const char* text;
    std::vector<std::string> lines;
};

class ReadLines : public FilesTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ReadLines, SplitsAtLineBreaks) {
    const fs::path file = Dir() / "lines.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, GetParam().text));
    EXPECT_EQ(Files::ReadLines(file), GetParam().lines);
}

// A line break ends a line and does not begin another, so "one\ntwo\n" has two lines and "\n" has
// one empty line. Empty lines in the middle are kept, and the carriage return of a DOS line end is
// dropped.
INSTANTIATE_TEST_SUITE_P(Files, ReadLines,
                         ::testing::Values(LinesCase{"", {}}, LinesCase{"one", {"one"}},
                                           LinesCase{"one\ntwo\n", {"one", "two"}},
                                           LinesCase{"one\n\nthree", {"one", "", "three"}},
                                           LinesCase{"\n", {""}},
                                           LinesCase{"dos\r\nline\r\n", {"dos", "line"}}));

TEST_F(FilesTest, WriteLinesReadsBackTheSameLines) {
    const fs::path file = Dir() / "lines.txt";
    const std::vector<std::string> lines{"first", "", "  indented", "last"};
    ASSERT_TRUE(Files::WriteLines(file, lines));
    // The last line gets a break too. Reading treats it as the end of that line, which is why the
    // same four lines come back with no empty fifth.
    EXPECT_EQ(Files::ReadText(file), "first\n\n  indented\nlast\n");
    EXPECT_EQ(Files::ReadLines(file), lines);
}

TEST_F(FilesTest, ListFilesGivesTheFilesDirectlyInsideSortedByName) {
    ASSERT_TRUE(Files::CreateDirectories(Dir() / "saves" / "old"));
    for (const char* name : {"slot2.json", "slot10.json", "slot1.json"}) {
        ASSERT_TRUE(Files::WriteAtomic(Dir() / "saves" / name, name));
    }
    ASSERT_TRUE(Files::WriteAtomic(Dir() / "saves" / "old" / "slot0.json", "nested"));
    // Names sort as text, so slot10 comes before slot2 because '1' is less than '2'. The file in
    // the nested folder is left out, and so is the folder itself.
    EXPECT_EQ(Files::ListFiles(Dir() / "saves"),
              (std::vector{Dir() / "saves" / "slot1.json", Dir() / "saves" / "slot10.json",
                           Dir() / "saves" / "slot2.json"}));
    // A folder that does not exist counts as having no files and is not an error.
    const LogCapture log;
    EXPECT_TRUE(Files::ListFiles(Dir() / "none").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FilesTest, RemoveDeletesFilesAndEmptyFoldersOnly) {
    const fs::path folder = Dir() / "folder";
    ASSERT_TRUE(Files::CreateDirectories(folder));
    ASSERT_TRUE(Files::WriteAtomic(folder / "file.txt", "x"));
    {
        // The inner scope limits the capture to the refused removal of the folder that still has a
        // file in it.
        const LogCapture log;
        EXPECT_FALSE(Files::Remove(folder));
        EXPECT_TRUE(log.Contains(LogLevel::Error, folder.string()));
    }
    EXPECT_TRUE(Files::Remove(folder / "file.txt"));
    EXPECT_FALSE(Files::Exists(folder / "file.txt"));
    EXPECT_TRUE(Files::Remove(folder));
    EXPECT_FALSE(Files::Exists(folder));
    EXPECT_TRUE(Files::Remove(folder)); // already gone
}

TEST_F(FilesTest, SetDataDirectoryIsUsedAndCreated) {
    const fs::path data = Dir() / "custom" / "data";
    // Neither "custom" nor "data" exists yet, so setting the directory has to create both levels.
    Files::SetDataDirectory(data);
    EXPECT_EQ(Files::DataDirectory(), data);
    EXPECT_TRUE(fs::is_directory(data));
}

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    // Keeps the name as a pointer, so the text passed in must outlive the object; the literals
    // used below do.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the old value, because the pointer from getenv may stop being valid once the
            // variable is changed.
            previous = old;
        }
        Set(value);
    }
    // Puts back the earlier value, or removes the variable if it was not set before. An earlier
    // empty value is restored as empty.
    ~ScopedEnvironment() { Set(previous ? previous->c_str() : nullptr); }
    // A copy would restore the variable a second time, possibly after someone else has set it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // nullptr removes the variable, while "" sets it to empty text. The cases below rely on that
    // difference.
    void Set(const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    const char* name;
    std::optional<std::string> previous;
};

struct DefaultCase {
    const char* name;
    const char* xdgDataHome; // nullptr leaves it unset
    bool inTestFolder;       // whether xdgDataHome is taken inside the test folder
    const char* expected;    // inside the test folder
};

class DefaultDataDirectory : public FilesTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultDataDirectory, FollowsAnAbsoluteXdgDataHomeThenHome) {
    const auto& param = GetParam();
    std::optional<std::string> xdg;
    if (param.xdgDataHome) {
        // The test folder is known only at run time, so a table row can give just the part inside
        // it. The other values are used as written, which keeps "relative/data" relative.
        xdg = param.inTestFolder ? (Dir() / param.xdgDataHome).string() : param.xdgDataHome;
    }
    const ScopedEnvironment home("HOME", (Dir() / "home").c_str());
    const ScopedEnvironment xdgDataHome("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    // An empty path asks for the default directory again. Both variables must already be in place
    // here, since the default is worked out from them.
    Files::SetDataDirectory({});
    EXPECT_EQ(Files::DataDirectory(), Dir() / param.expected);
    EXPECT_TRUE(fs::is_directory(Dir() / param.expected));
}

// An unset, empty or relative XDG_DATA_HOME leads to the same folder under HOME. Only an absolute
// path takes its place.
INSTANTIATE_TEST_SUITE_P(
    Files, DefaultDataDirectory,
    ::testing::Values(DefaultCase{"XdgDataHome", "xdg", true, "xdg/Vog/Gloomhall"},
                      DefaultCase{"Home", nullptr, false, "home/.local/share/Vog/Gloomhall"},
                      DefaultCase{"EmptyXdgDataHome", "", false, "home/.local/share/Vog/Gloomhall"},
                      DefaultCase{"RelativeXdgDataHome", "relative/data", false,
                                  "home/.local/share/Vog/Gloomhall"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
