/*
 * Checks that the component sets the application's target frame rate to 60 whenever it becomes
 * enabled, on creation or later, and leaves it alone while disabled.
 */
#include "framework/managers/UnlockFPS.h"

#include "ManagersTest.h"
#include "platform/services/Application.h"

namespace {

class UnlockFPSTest : public ManagersTest::ManagersTest {
protected:
    // The rate is set through static calls and would carry over into later tests.
    ~UnlockFPSTest() override { Platform::Application::SetTargetFrameRate(-1); }
};

TEST_F(UnlockFPSTest, AsksForSixtyFramesASecondEachTimeItIsEnabled) {
    Platform::Application::SetTargetFrameRate(30);
    auto& unlock = Platform::CreateObject("UnlockFPS").AddComponent<Vog::Managers::UnlockFPS>();
    EXPECT_EQ(Platform::Application::TargetFrameRate(), 60);

    unlock.Enable(false);
    // Changed while the component is off, so the 60 that follows must come from enabling it again.
    Platform::Application::SetTargetFrameRate(30);
    EXPECT_EQ(Platform::Application::TargetFrameRate(), 30) << "a disabled one asks nothing";
    unlock.Enable(true);
    EXPECT_EQ(Platform::Application::TargetFrameRate(), 60);
}

} // namespace
