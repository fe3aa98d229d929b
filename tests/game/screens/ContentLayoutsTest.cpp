// Every layout of content/gui builds without an error, the game's own screen types included.

#include "../turn/BootedGame.h"

#include "framework/gui/GuiLayoutLoader.h"

#include <filesystem>
#include <string>

namespace {

// Loads the layouts found in the content folder into the booted game's screen container, so a new
// layout is tested without being listed here.
class ContentLayouts : public BootedGameTest::BootedGame {};

TEST_F(ContentLayouts, EveryLayoutInContentLoadsWithoutAnError) {
    // Start-up may have logged something already, so only the growth of these counts is held
    // against the layouts.
    const std::size_t errorsBefore = log.CountOf(Platform::LogLevel::Error);
    const std::size_t warningsBefore = log.CountOf(Platform::LogLevel::Warning);
    const auto folder = std::filesystem::path(GLOOMHALL_CONTENT_DIR) / "gui";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        // These three are skipped rather than loaded as layouts.
        if (name == "index" || name == "Animations" || name == "FontStyles") {
            continue;
        }
        // A new loader for each layout keeps the reported errors to that layout.
        Vog::Gui::GuiLayoutLoader loader(Vog::Gui::GuiComponentRegistry::Default());
        EXPECT_NE(loader.Load(name, *Vog::Managers::GuiManager::Instance()->ScreensContainer()), nullptr) << name;
        EXPECT_TRUE(loader.Errors().empty()) << name << ": " << (loader.Errors().empty() ? "" : loader.Errors().front());
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), errorsBefore);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), warningsBefore);
}

} // namespace
