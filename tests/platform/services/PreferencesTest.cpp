/*
 * Checks that preferences keep their values and types in memory and on disk. The store is static,
 * and the fixture gives each test a fresh data directory, so a test sees only the file it wrote
 * itself. Save followed by Reload is the round trip through the file, while Reload alone throws
 * away whatever was not saved. The corrupt cases put a bad file in place first and then follow the
 * recovery: defaults, the bad file set aside, a good new file.
 */
#include "platform/services/Preferences.h"

#include "TempDataDirectory.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;
using Platform::Files;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Preferences;

using PreferencesTest = ServicesTest::TempDataDirectory;

TEST_F(PreferencesTest, ValuesSurviveSaveAndReloadWithTheirTypes) {
    Preferences::SetInt("runs", 12);
    Preferences::SetInt("lowest", std::numeric_limits<int>::min());
    // 0.1f has no exact binary form, yet the test below asks for equality: the saved text must
    // carry enough digits to give back the very same float.
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetFloat("whole", 1.0f);
    Preferences::SetString("name", "Ann \"the Bold\" \u00e9");
    Preferences::SetString("empty", "");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("runs"), 12);
    EXPECT_EQ(Preferences::GetInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 1.0f);
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1); // a float that looks whole stays a float
    EXPECT_EQ(Preferences::GetString("name"), "Ann \"the Bold\" \u00e9");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
}

// Nothing is converted between types, not even the int 3 to a float or the text "4" to a number;
// the caller's default comes back instead.
TEST_F(PreferencesTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    Preferences::SetInt("int", 3);
    Preferences::SetFloat("float", 2.5f);
    Preferences::SetString("string", "4");
    EXPECT_EQ(Preferences::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("int", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("float", -1), -1);
    EXPECT_EQ(Preferences::GetString("float", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("string", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
}

// A key holds one value of one type. Setting the string drops the int 2, so GetInt falls back to
// its default.
TEST_F(PreferencesTest, SettingAKeyAgainReplacesItsType) {
    Preferences::SetInt("quality", 2);
    Preferences::SetString("quality", "high");
    EXPECT_EQ(Preferences::GetInt("quality", -1), -1);
    EXPECT_EQ(Preferences::GetString("quality"), "high");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllLastThroughSave) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    // Deleting a key that does not exist is allowed and does nothing to the others.
    Preferences::DeleteKey("never set");
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    // b is still in the file at this point, so without the Save below, Reload would bring it back.
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

// After Reload, "kept" is 1 again because the 2 was only in memory, and "lost" never reached the
// file at all.
TEST_F(PreferencesTest, UnsavedChangesAreForgottenByReload) {
    Preferences::SetInt("kept", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("kept", 2);
    Preferences::SetInt("lost", 3);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_FALSE(Preferences::HasKey("lost"));
}

TEST_F(PreferencesTest, LoadsAFileWrittenByHand) {
    // The fixture called Reload before this file existed, so the values are found only because
    // loading waits until one is asked for. "music" is written as a bare 1 and is still a float,
    // since the stated type decides and not the look of the number.
    ASSERT_TRUE(Files::WriteAtomic(Preferences::FilePath(), R"({
        "language": {"type": "string", "value": "de-DE"},
        "music": {"type": "float", "value": 1},
        "level": {"type": "int", "value": 4}
    })"));
    EXPECT_EQ(Preferences::GetString("language"), "de-DE");
    EXPECT_EQ(Preferences::GetFloat("music"), 1.0f);
    EXPECT_EQ(Preferences::GetInt("level"), 4);
}

// JSON has no way to write NaN or infinity. A refused value leaves an earlier one alone, so volume
// stays 0.5, and creates no new key; each of the two refusals warns once.
TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
    const LogCapture log;
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("gain", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(Preferences::HasKey("gain"));
    EXPECT_EQ(log.CountOf(LogLevel::Warning), 2u);
}

TEST_F(PreferencesTest, SaveReportsAFailedWrite) {
    Preferences::SetInt("a", 1);
    // Makes writes fail from here on. The fixture's TearDown clears the fault, so it does not
    // reach the next test.
    Files::SetWriteFaultForTesting([](std::size_t) { return true; });
    const LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.json"));
    EXPECT_FALSE(Files::Exists(Preferences::FilePath()));
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the fixture's own.
class CorruptPreferences : public PreferencesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferences, StartFromDefaultsAndKeepTheFileAside) {
    const std::string corrupt = GetParam();
    ASSERT_TRUE(Files::WriteAtomic(Preferences::FilePath(), corrupt));
    const LogCapture log;

    // This first read is what loads the bad file, so the capture has to exist before it. HasKey
    // must not load it again, or the error count below would be two.
    EXPECT_EQ(Preferences::GetInt("level", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("level"));
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.json"));
    const fs::path aside = Preferences::FilePath().string() + ".corrupt";
    EXPECT_EQ(Files::ReadText(aside), corrupt);

    // The next save starts a good file and leaves the kept one alone.
    Preferences::SetInt("level", 2);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("level"), 2);
    EXPECT_EQ(Files::ReadText(aside), corrupt);
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
}

// The texts run from cut-off or binary input, through valid JSON of the wrong shape, to a single
// bad entry. One entry without a value, with an unknown type or with a value that does not fit its
// type is enough to refuse the file. 4.5 is not cut to 4, and 9999999999 does not fit a 32-bit
// int.
INSTANTIATE_TEST_SUITE_P(Preferences, CorruptPreferences,
                         ::testing::Values("", "{\"level\": {\"type\": \"int\", \"val",
                                           "\x01\x02 binary junk", "[1, 2, 3]", "42", R"({"level": 4})",
                                           R"({"level": {"type": "int"}})",
                                           R"({"level": {"type": "int", "value": "four"}})",
                                           R"({"level": {"type": "int", "value": 4.5}})",
                                           R"({"level": {"type": "int", "value": 9999999999}})",
                                           R"({"level": {"type": "double", "value": 4}})",
                                           R"({"level": {"type": 1, "value": 4}})"));

} // namespace
