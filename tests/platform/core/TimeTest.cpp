#include "platform/core/Time.h"

#include "EngineTest.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using Platform::LocalDateTime;
using Platform::Time;

constexpr std::int64_t MILLENNIUM = 946684800; // 2000-01-01 00:00:00 UTC

// An instant seen from a time zone: its local date and time, and the Unix time of that local midnight.
struct ZoneCase {
    const char* name;
    int utcOffsetSeconds;
    std::int64_t unixSeconds;
    LocalDateTime local;
    std::int64_t localMidnight;
};

class LocalTime : public ::testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override {
        Platform::Clock& clock = rig.engine.GetClock();
        clock.utcOffsetSeconds = GetParam().utcOffsetSeconds;
        clock.wallClock = [seconds = GetParam().unixSeconds] {
            return std::chrono::system_clock::time_point{std::chrono::seconds{seconds}};
        };
    }

    CoreTest::Headless rig;
};

TEST_P(LocalTime, TheInjectedClockAndZoneGiveTheLocalDateAndBack) {
    const ZoneCase& zone = GetParam();
    EXPECT_EQ(Time::UnixNow(), zone.unixSeconds);
    const LocalDateTime now = Time::LocalNow();
    EXPECT_EQ(now, zone.local);
    EXPECT_EQ(Time::FromLocal(now), zone.unixSeconds);

    const LocalDateTime midnight{now.year, now.month, now.day, 0, 0, 0, now.utcOffsetSeconds};
    EXPECT_EQ(Time::FromLocal(midnight), zone.localMidnight);
    EXPECT_EQ(Time::ToLocal(zone.localMidnight), midnight);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTime,
    ::testing::Values(
        // Half past five in the morning of New Year's Day already; its midnight was at 18:30 UTC the day
        // before.
        ZoneCase{"India", 19800, MILLENNIUM, {2000, 1, 1, 5, 30, 0, 19800}, MILLENNIUM - 19800},
        // Still seven in the evening of New Year's Eve; its midnight was at 05:00 UTC on the 31st.
        ZoneCase{"NewYork", -18000, MILLENNIUM, {1999, 12, 31, 19, 0, 0, -18000}, MILLENNIUM - 19 * 3600},
        // Half-hour offsets west of Greenwich: 1 March of a leap year becomes 29 February.
        ZoneCase{
            "Marquesas", -34200, 951868800, {2000, 2, 29, 14, 30, 0, -34200}, 951868800 - 14 * 3600 - 1800},
        // Before 1970 the Unix time is negative.
        ZoneCase{"UtcBeforeTheEpoch", 0, -1, {1969, 12, 31, 23, 59, 59, 0}, -86400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Time, RealTimeFollowsTheSimulatedFramesAndGameTimeTheScale) {
    CoreTest::Headless rig{0.1};
    rig.StepFrames(3);
    Time::SetTimeScale(0.5f);
    rig.StepFrames(2);
    EXPECT_NEAR(Time::RealTimeSinceStart(), 0.5, 1e-9);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.4, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::FrameCount(), 5u);
}

} // namespace
