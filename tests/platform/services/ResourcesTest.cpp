/*
 * Checks how content paths turn into files below the content root, and how parsed JSON is shared
 * between callers. Each test builds a small content tree, points the static root at it and puts
 * the former root back afterwards. The table covers lookup and refusal; later tests change files
 * or the root between calls, to see that a shared parse is reused only while it still matches its
 * file. A failed load gives an empty result and a logged error, which the tests read through a
 * LogCapture.
 */
#include "platform/services/Resources.h"

#include "TempDataDirectory.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Platform::Files;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Resources;

// A content folder inside a temporary folder, with a secret beside it that no content path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a temporary folder Root() would be the relative path "content", and the files
        // would land in the working directory, so the setup stops here.
        ASSERT_FALSE(temp.Path().empty());
        previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(Root());
        Write("Locales/en-US.json", R"({"hello": "Hello"})");
        Write("Text/legal.txt", "Legal text");
        // The same name with both extensions fixes which one is tried first.
        Write("Text/both.json", "json wins");
        Write("Text/both.txt", "txt loses");
        Write("Text/notes.md", "markdown");
        Write("Text/v1.2.txt", "dotted name");
        Write("Broken.json", "{ not json");
        // Lands beside the content folder but still inside the temporary one, so it is removed
        // along with it.
        Write("../secret.json", "secret");
        // A folder that bears the name of an asset: the lookup must not take it for a file.
        ASSERT_TRUE(Files::CreateDirectories(Root() / "Folder.json"));
    }
    void TearDown() override { Resources::SetContentRoot(previousRoot); }

    fs::path Root() const { return temp.Path() / "content"; }
    // A failed ASSERT leaves only this function. The test is marked as failed, but its body goes
    // on after the call.
    void Write(const char* path, const char* text) {
        ASSERT_TRUE(Files::CreateDirectories((Root() / path).parent_path()));
        ASSERT_TRUE(Files::WriteAtomic(Root() / path, text));
    }

private:
    // Lives as long as the test object, so the folder is removed only after TearDown has put the
    // former root back.
    ServicesTest::TempDirectory temp;
    fs::path previousRoot;
};

struct LoadCase {
    const char* path;
    // nullopt means the load must fail and log one error with the path in quotes.
    std::optional<std::string> text;
};

class LoadText : public ResourcesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadText, FindsTheAssetOrLogsAnErrorNamingIt) {
    const auto& param = GetParam();
    const LogCapture log;
    EXPECT_EQ(Resources::LoadText(param.path), param.text);
    EXPECT_EQ(log.CountOf(LogLevel::Error), param.text ? 0u : 1u);
    if (!param.text) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + param.path + "'"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resources, LoadText,
    ::testing::Values(LoadCase{"Locales/en-US", R"({"hello": "Hello"})"},
                      LoadCase{"Locales/en-US.json", R"({"hello": "Hello"})"},
                      LoadCase{"Text/legal", "Legal text"}, LoadCase{"Text/both", "json wins"},
                      LoadCase{"Text/notes.md", "markdown"}, LoadCase{"Text/v1.2", "dotted name"},
                      LoadCase{"./Text/legal", "Legal text"}, LoadCase{"Locales/fr-FR", std::nullopt},
                      LoadCase{"Text/notes", std::nullopt}, LoadCase{"Folder", std::nullopt},
                      LoadCase{"Text", std::nullopt},
                      // Paths that leave the content folder are refused even where a file is waiting.
                      LoadCase{"../secret", std::nullopt}, LoadCase{"Text/../../secret", std::nullopt},
                      LoadCase{"/etc/passwd", std::nullopt}, LoadCase{"", std::nullopt}));

// The file does exist, so a load that only looked for it would succeed. The word "Refused" tells
// this error from the one for a missing asset.
TEST_F(ResourcesTest, RefusesAnAbsolutePathToAnExistingFile) {
    const std::string secret = (Root() / "../secret.json").string();
    const LogCapture log;
    EXPECT_EQ(Resources::LoadText(secret), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused"));
}

TEST_F(ResourcesTest, LoadJsonParsesTheAsset) {
    const auto json = Resources::LoadJson("Locales/en-US");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->at("hello"), "Hello");
}

// The error has to name the file that was found, with its full path, and not just the "Broken"
// that was asked for.
TEST_F(ResourcesTest, LoadJsonNamesTheFileOfABrokenAsset) {
    const LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Broken"), std::nullopt);
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (Root() / "Broken.json").string()));
}

TEST_F(ResourcesTest, SharedJsonIsParsedOnceWhileItsFileStaysAsItWas) {
    const auto first = Resources::SharedJson("Locales/en-US");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->at("hello"), "Hello");
    // Compares the pointers, not the contents: both spellings lead to one file and so to one
    // parsed object.
    EXPECT_EQ(Resources::SharedJson("Locales/en-US.json"), first) << "the same file, the same parse";
}

TEST_F(ResourcesTest, SharedJsonIsReadAgainOnceItsFileChanged) {
    const auto before = Resources::SharedJson("Locales/en-US");
    ASSERT_NE(before, nullptr);
    // The new text is longer than the old one, so the change shows in the file's size as well as
    // in its write time.
    Write("Locales/en-US.json", R"({"hello": "Hello again"})");
    const auto after = Resources::SharedJson("Locales/en-US");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->at("hello"), "Hello again");
    // The second load makes a new object and leaves the old one alone, so whoever still holds
    // `before` can go on reading it.
    EXPECT_EQ(before->at("hello"), "Hello") << "a figure already read keeps what it was given";
}

// A failure is not remembered: two calls for the same path must log two errors.
TEST_F(ResourcesTest, SharedJsonOfAMissingOrBrokenAssetIsNoneAndLoggedEveryTime) {
    for (const char* path : {"Broken", "Locales/fr-FR"}) {
        const LogCapture log;
        EXPECT_EQ(Resources::SharedJson(path), nullptr) << path;
        EXPECT_EQ(Resources::SharedJson(path), nullptr) << path;
        EXPECT_EQ(log.CountOf(LogLevel::Error), 2u) << path;
    }
}

// Each step builds on the files the previous one left, so their order matters: the .json is
// removed, a .txt stands in, the .json returns, and last the root moves.
TEST_F(ResourcesTest, SharedJsonFollowsItsFileWhenItGoesComesBackOrTheRootMoves) {
    ASSERT_NE(Resources::SharedJson("Locales/en-US"), nullptr);
    fs::remove(Root() / "Locales/en-US.json");
    {
        const LogCapture log;
        EXPECT_EQ(Resources::SharedJson("Locales/en-US"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing content asset 'Locales/en-US'"));
    }
    Write("Locales/en-US.txt", R"({"hello": "From text"})");
    const auto fromText = Resources::SharedJson("Locales/en-US");
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->at("hello"), "From text");
    Write("Locales/en-US.json", R"({"hello": "Json first"})");
    const auto fromJson = Resources::SharedJson("Locales/en-US");
    ASSERT_NE(fromJson, nullptr);
    EXPECT_EQ(fromJson->at("hello"), "Json first") << "a .json that appears comes before the .txt";

    // This folder is gone at the end of the test body, before TearDown puts the root back, so
    // nothing may be loaded in between.
    const ServicesTest::TempDirectory other;
    ASSERT_TRUE(Files::CreateDirectories(other.Path() / "Locales"));
    ASSERT_TRUE(Files::WriteAtomic(other.Path() / "Locales/en-US.json", R"({"hello": "Elsewhere"})"));
    Resources::SetContentRoot(other.Path());
    // The same path under another root is another file, so the parse kept from the old root must
    // not be returned.
    const auto moved = Resources::SharedJson("Locales/en-US");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->at("hello"), "Elsewhere");
}

} // namespace
