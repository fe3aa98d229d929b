#include "ConsoleFixture.h"
#include "framework/managers/ProjectSaveManager.h"

#include <gmock/gmock.h>

namespace ConsoleTest {
namespace {

using ::testing::HasSubstr;
using Vog::Managers::ProjectSaveManager;

class ConsoleSnapshots : public ConsoleFixture {
protected:
    ProjectSaveManager& saves = root.AddComponent<ProjectSaveManager>();

    std::filesystem::path Snapshots() const { return folder.path / "snapshots"; }
    std::int64_t& Stamp() { return saves.PlayerProgressSave().sessionPreviousTimestamp; }
};

TEST_F(ConsoleSnapshots, ASavedSnapshotLoadsBackIntoTheSave) {
    Stamp() = 111;
    EXPECT_EQ(Enter("snapshot-save before"), "Snapshot \"before\" saved.");
    EXPECT_TRUE(std::filesystem::exists(Snapshots() / "before"));
    Stamp() = 222;
    EXPECT_EQ(Enter("snapshot-load before"), "Snapshot \"before\" loaded.");
    EXPECT_EQ(Stamp(), 111);
    EXPECT_EQ(Enter("snapshot-load missing"),
              "Snapshot \"missing\" loading failed. Make sure it exists (check snapshots-list).");
    EXPECT_EQ(Stamp(), 111);
}

TEST_F(ConsoleSnapshots, AFailedWriteIsNoSavedSnapshot) {
    Platform::Files::SetWriteFaultForTesting([](std::size_t) { return true; });
    EXPECT_EQ(Enter("snapshot-save full"), "Snapshot \"full\" saving failed.");
    Platform::Files::SetWriteFaultForTesting({});
    EXPECT_FALSE(std::filesystem::exists(Snapshots() / "full"));
}

TEST_F(ConsoleSnapshots, SaveNeedsAProperName) {
    for (const char* line : {"snapshot-save", "snapshot-save all"}) {
        EXPECT_EQ(Enter(line),
                  "Snapshot needs to have proper name. Name \"all\" is not permitted as valid snapshot name.")
            << line;
    }
    EXPECT_FALSE(std::filesystem::exists(Snapshots()));
}

TEST_F(ConsoleSnapshots, EveryNameThatIsNoPlainFileNameIsRefusedByEveryCommand) {
    Enter("snapshot-save kept");
    const std::vector<std::string> unsafe{"../escaped", "..",   ".",       "a/b",
                                          "/tmp/abs",   "a\\b", "c:drive", "x..y"};
    for (const std::string& name : unsafe) {
        for (const char* command : {"snapshot-save ", "snapshot-load ", "snapshot-delete "}) {
            const std::string reply = Enter(command + name);
            EXPECT_THAT(reply, HasSubstr("is refused: a snapshot name is a plain file name"))
                << command << name;
            EXPECT_THAT(reply, HasSubstr("\"" + name + "\"")) << command << name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(Snapshots() / "a"));
    EXPECT_TRUE(std::filesystem::exists(Snapshots() / "kept")) << "a refused delete deletes nothing";
}

TEST_F(ConsoleSnapshots, WithoutANameLoadAndDeleteListTheSnapshotsAsLinks) {
    EXPECT_EQ(Enter("snapshot-load"), "There are no saved snapshots.");
    EXPECT_EQ(Enter("snapshot-delete"), "There are no saved snapshots.");
    Enter("snapshot-save one");
    const std::string link = "<color=\"yellow\"><u><link=\"snapshot-load one\">one</link></u></color>";
    EXPECT_EQ(Enter("snapshot-load"), "Available snapshots (tap to load): \n" + link);
    EXPECT_EQ(
        Enter("snapshot-delete"),
        "Available snapshots (tap to delete): \n"
        "<color=\"yellow\"><u><link=\"snapshot-delete one\">one</link></u></color>"
        "\nDelete <color=\"yellow\"><u><link=\"snapshot-delete all\">all</link></u></color> snapshots.");
}

TEST_F(ConsoleSnapshots, DeleteTellsWhetherItDeleted) {
    Enter("snapshot-save one");
    Enter("snapshot-save two");
    EXPECT_EQ(Enter("snapshot-delete one"), "Snapshot \"one\" deleted.");
    EXPECT_FALSE(std::filesystem::exists(Snapshots() / "one"));
    EXPECT_EQ(Enter("snapshot-delete one"),
              "Snapshot \"one\" deleting failed. Make sure it exists (check snapshots-list)");
    Enter("snapshot-save three");
    EXPECT_EQ(Enter("snapshot-delete all"), "Deleted all snapshots.");
    EXPECT_TRUE(std::filesystem::is_empty(Snapshots()));
    EXPECT_EQ(Enter("snapshot-delete all"), "There are no saved snapshots.");
}

TEST_F(ConsoleSnapshots, DeleteAllReportsTheSnapshotsItCouldNotDelete) {
    Enter("snapshot-save one");
    // A file put there by hand under a name the save system refuses to touch.
    Platform::Files::WriteAtomic(Snapshots() / "odd..name", "x");
    EXPECT_EQ(Enter("snapshot-delete all"), "Deleting all snapshots failed: 1 left.");
    EXPECT_FALSE(std::filesystem::exists(Snapshots() / "one"));
}

TEST_F(ConsoleFixture, SnapshotCommandsWithoutASaveManagerFailPlainly) {
    EXPECT_EQ(Enter("snapshot-save a"), "Snapshot \"a\" saving failed.");
    EXPECT_EQ(Enter("snapshot-load a"),
              "Snapshot \"a\" loading failed. Make sure it exists (check snapshots-list).");
    EXPECT_EQ(Enter("snapshot-load"), "There are no saved snapshots.");
}

} // namespace
} // namespace ConsoleTest
