// The shipped interface: every layout of content/gui loads with the framework's pieces and the game's
// screens, and finds every node, piece and action it names.

#include "../../framework/gui/GuiFixture.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "game/screens/GameScreens.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class ContentLayouts : public GuiTest::GuiFixture {
protected:
    ContentLayouts() {
        Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
        GameScreens::RegisterComponents(Vog::Gui::GuiComponentRegistry::Default());
    }
    ~ContentLayouts() override { Platform::Resources::SetContentRoot({}); }
};

TEST_F(ContentLayouts, EveryLayoutInContentLoadsWithoutAnError) {
    const auto folder = std::filesystem::path(GLOOMHALL_CONTENT_DIR) / "gui";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (name == "index" || name == "Animations" || name == "FontStyles") {
            continue;
        }
        Vog::Gui::GuiLayoutLoader loader(Vog::Gui::GuiComponentRegistry::Default());
        EXPECT_NE(loader.Load(name, *gui.ScreensContainer()), nullptr) << name;
        EXPECT_TRUE(loader.Errors().empty())
            << name << ": " << (loader.Errors().empty() ? "" : loader.Errors().front());
    }
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Warning), 0u);
}

} // namespace
