#pragma once
// Scaffolding for the save suites: the source content's key material and a data folder of the
// test's own, emptied before and after.

#include "framework/saves/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace SaveTest {

class SaveFilesFixture : public ::testing::Test {
protected:
    SaveFilesFixture() {
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        Vog::Saves::SaveKeys::Forget();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDirectory = std::filesystem::path(::testing::TempDir()) / "gloomhall_saves" /
                        (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(dataDirectory);
        Platform::Files::SetDataDirectory(dataDirectory);
        std::filesystem::create_directories(dataDirectory);
    }
    ~SaveFilesFixture() override {
        Platform::Files::SetDataDirectory({});
        std::filesystem::remove_all(dataDirectory);
        Vog::Saves::SaveKeys::Forget();
    }

    std::filesystem::path SaveFile() const { return dataDirectory / "GAMESAVE.json"; }

    Platform::LogCapture log;
    // The clock that names snapshots and kept files.
    Platform::Engine clockEngine;
    std::filesystem::path dataDirectory;
};

} // namespace SaveTest
