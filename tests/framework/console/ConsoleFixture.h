#pragma once
// Scaffolding for the console suites: a headless engine, a data folder of the test's own (the
// preferences and the snapshots live there), the input and console managers on one object, and the
// developer options switched on. The command registry is static: every test starts and ends with it
// empty.

#include "framework/input/InputEvents.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/DeveloperOptions.h"
#include "framework/managers/InputManager.h"
#include "framework/saves/SaveKeys.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace ConsoleTest {

class DataFolder {
public:
    DataFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::path(::testing::TempDir()) / "gloomhall_console" /
               (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        Platform::Files::SetDataDirectory(path);
        Platform::Preferences::Reload();
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        Vog::Saves::SaveKeys::Forget();
        Vog::Managers::ConsoleManager::consoleCommands.clear();
        Vog::Managers::DeveloperOptions::SetEnabled(true);
    }
    ~DataFolder() {
        Vog::Managers::ConsoleManager::consoleCommands.clear();
        Vog::Managers::DeveloperOptions::SetEnabled(false);
        Platform::Preferences::Reload();
        Platform::Files::SetDataDirectory({});
        std::filesystem::remove_all(path);
        Vog::Saves::SaveKeys::Forget();
    }

    std::filesystem::path path;
};

class ConsoleFixture : public ::testing::Test {
protected:
    // The managers go with the engine, before the folder is emptied.
    DataFolder folder;
    Platform::LogCapture log;
    Platform::HeadlessBackend backend{0.1};
    Platform::Engine engine{&backend};
    Platform::Object& root = Platform::CreateObject("Root");
    Vog::Managers::InputManager& input = root.AddComponent<Vog::Managers::InputManager>();
    Vog::Managers::ConsoleManager& console = root.AddComponent<Vog::Managers::ConsoleManager>();

    // The reply of the line, or "(nothing ran)".
    std::string Enter(const std::string& line) {
        return console.EnterCommand(line, true) ? console.LastReply().value_or("") : "(nothing ran)";
    }
    void PressKey(Platform::Key key) {
        backend.Queue(InputTest::KeyDown(key));
        engine.Step();
        backend.Queue(InputTest::KeyUp(key));
        engine.Step();
    }
    void Type(const std::string& text) {
        backend.Queue(InputTest::Typed(text));
        engine.Step();
    }
};

} // namespace ConsoleTest
