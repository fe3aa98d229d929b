#pragma once
// Test fixtures for code that touches the disk: each test gets a fresh folder under the system's
// temporary directory as the data directory, removed again with everything in it.

#include "platform/services/Files.h"
#include "platform/services/Preferences.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace ServicesTest {

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloomhall-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

class TempDataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty()) << "could not create a temporary folder";
        Platform::Files::SetDataDirectory(temp.Path());
        Platform::Preferences::Reload();
    }
    void TearDown() override {
        Platform::Files::SetWriteFaultForTesting({});
        Platform::Preferences::Reload();
        Platform::Files::SetDataDirectory({});
    }

    const std::filesystem::path& Dir() const { return temp.Path(); }

private:
    TempDirectory temp;
};

} // namespace ServicesTest
