#include "framework/managers/AnalyticsManager.h"

#include "ManagersTest.h"
#include "platform/core/Object.h"

namespace {

using Vog::Managers::AnalyticsManager;

class AnalyticsManagerTest : public ManagersTest::ManagersTest {
protected:
    AnalyticsManager& analytics = Platform::CreateObject("Analytics").AddComponent<AnalyticsManager>();
};

TEST_F(AnalyticsManagerTest, KeepsWrappersAndEventsInTheOrderGiven) {
    analytics.RegisterSdkWrapper("EventAnalyticsSdkWrapper");
    analytics.RegisterSdkWrapper("SocialSdkWrapper");
    analytics.LogEvent("ev_game_start");
    analytics.LogEvent("ev_login_day", {{"day", "3"}});

    EXPECT_EQ(analytics.SdkWrappers(),
              (std::vector<std::string>{"EventAnalyticsSdkWrapper", "SocialSdkWrapper"}));
    EXPECT_EQ(analytics.LoggedEvents(), (std::vector<AnalyticsManager::LoggedEvent>{
                                            {"ev_game_start", {}}, {"ev_login_day", {{"day", "3"}}}}));
}

TEST_F(AnalyticsManagerTest, StartUpMarkersAreNotRecorded) {
    AnalyticsManager::LogStartupMarker("app_start");
    EXPECT_TRUE(analytics.LoggedEvents().empty());
    EXPECT_EQ(log.Lines().size(), 0u);
}

} // namespace
