#pragma once
// Scaffolding for the service suites (settings, timers, pools, sound, vibrations, texts): a headless
// engine with frames of a hundredth of a second, a fresh data directory for the preferences, a content
// root of the test's own files, and the log captured.

#include "framework/managers/EventManager.h"
#include "framework/managers/VibrationsHandler.h"
#include "platform/audio/AudioClipCatalogue.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "platform/services/TempDataDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace ServicesTest {

constexpr double FRAME = 0.01;

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() : previousRoot(Platform::Resources::ContentRoot()) {
        Platform::Files::SetDataDirectory(data.Path() / "data");
        Platform::Preferences::Reload();
        Platform::Resources::SetContentRoot(content.Path());
        Vog::Managers::EventManager::ResetForTesting();
        Vog::Managers::VibrationsHandler::ResetForTesting();
        Platform::Device::ResetHapticsForTesting();
    }
    ~ServicesFixture() override {
        Vog::Managers::EventManager::ResetForTesting();
        Vog::Managers::VibrationsHandler::SetRoot({});
        Vog::Managers::VibrationsHandler::ResetForTesting();
        Platform::Device::SetHapticsSupported(false);
        Platform::Device::SetSystemLanguage(std::nullopt);
        Platform::Preferences::Reload();
        Platform::Files::SetDataDirectory({});
        Platform::Resources::SetContentRoot(previousRoot);
        Platform::AudioClipCatalogue::Shared().Load();
    }

    // A file of the test's content, "config/sounds.json" for instance.
    void WriteContent(const std::string& path, const std::string& text) {
        const auto file = content.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }
    // Steps until `seconds` of real time have passed since start-up.
    void RunUntil(double seconds) {
        while (Platform::Time::RealTimeSinceStart() < seconds - 1e-9) {
            engine.Step();
        }
    }

    Platform::LogCapture log;
    TempDirectory data;
    TempDirectory content;
    std::filesystem::path previousRoot;
    Platform::HeadlessBackend backend{FRAME};
    Platform::Engine engine{&backend};
};

} // namespace ServicesTest
