/*
 * Checks that the GUI manager records screens and popups asked for by name and holds a follow-up
 * callback back until its condition is met. The fixture attaches a manager to an object of the
 * base class's engine, and the tests drive it directly or through a root component. In the last
 * test the root's AfterInitialize asks for the first screen, and the request shows up in this same
 * manager's record.
 */
#include "framework/gui/GuiManager.h"
#include "platform/services/Log.h"

#include "ManagersTest.h"
#include "framework/managers/MainManagerAbstract.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using Platform::CreateObject;
using Vog::Managers::GuiManager;
using Names = std::vector<std::string>;

class Root : public Vog::Managers::MainManagerAbstract<Root> {
public:
    static constexpr std::string_view TYPE_NAME = "GuiManagerTest::Root";
};

class GuiManagerTest : public ManagersTest::ManagersTest {
protected:
    // The base class is constructed first, so the engine already exists when this initialiser
    // creates the object.
    GuiManager& gui = CreateObject("GuiManager").AddComponent<GuiManager>();
};

TEST_F(GuiManagerTest, RecordsScreensAndPopupsAskedForByNameAndWarnsOfThoseItLacks) {
    int followUps = 0;
    gui.OpenScreen("Levels", [&followUps] { ++followUps; });
    gui.OpenScreen("Map");
    gui.OpenPopup("Pause");

    EXPECT_EQ(gui.OpenedScreens(), (Names{"Levels", "Map"}));
    EXPECT_EQ(gui.OpenedPopups(), Names{"Pause"});
    EXPECT_EQ(followUps, 0) << "a screen that is not there never opens, so nothing follows it";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "GuiManager: no screen named Levels"));
}

TEST_F(GuiManagerTest, ThePrivacyPolicysFollowUpWaitsForAcceptanceAndRunsOnce) {
    int accepted = 0;
    gui.OpenPrivacyPolicy([&accepted] { ++accepted; });
    EXPECT_EQ(gui.OpenedScreens(), Names{std::string(GuiManager::PRIVACY_POLICY_SCREEN)});
    EXPECT_TRUE(gui.IsPrivacyPolicyWaiting());
    EXPECT_EQ(accepted, 0);

    gui.AcceptPrivacyPolicy();
    // By now nothing is waiting, so the repeat leaves the count at 1.
    gui.AcceptPrivacyPolicy();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(gui.IsPrivacyPolicyWaiting());
}

TEST_F(GuiManagerTest, TheRootsBaseAddsTheSaveManagerOnItsObjectAndOpensTheFirstScreen) {
    Root& root = CreateObject("Root").AddComponent<Root>();
    // Attaching the root creates no save manager by itself; the accessor stays null until
    // AddSaveManager runs.
    EXPECT_EQ(Root::SaveManager(), nullptr);

    root.AddSaveManager();
    root.AfterInitialize();

    ASSERT_NE(Root::SaveManager(), nullptr);
    EXPECT_EQ(&Root::SaveManager()->GetObject(), &root.GetObject());
    EXPECT_EQ(gui.OpenedScreens(), Names{"MainMenu"});
}

} // namespace
