/*
 * Exercises cooldown stamps and pausable delays against the fixture's game clock. The cooldown
 * tests take stamps, move the clock on and ask again, so a refusal means earlier stamps still fill
 * the limit. The pausable tests share one handler and one recorded completion time: each starts a
 * five second wait, pauses around it and compares the finish with the wait plus the paused time.
 * RunUntil takes a point on the clock, not a length, so the times in a test must rise.
 */
#include "ServicesFixture.h"
#include "framework/utils/CooldownHandler.h"
#include "framework/utils/PausableRoutines.h"
#include "platform/core/Object.h"

#include <optional>

namespace {

using Vog::Utils::CooldownHandler;
using Vog::Utils::MultipleCooldownsHandler;
using Vog::Utils::PausableHandle;
using Vog::Utils::PausableRoutinesHandler;

using CooldownTest = ServicesTest::ServicesFixture;

TEST_F(CooldownTest, OneStampPerWindowAsksForTheWindowToPass) {
    CooldownHandler cooldown(1);
    // Taken at 0 for 0.02 seconds, this stamp still holds at 0.01 and has run out by 0.03.
    EXPECT_TRUE(cooldown.TryToAddNewTimestamp(0.02f));
    RunUntil(0.01);
    EXPECT_FALSE(cooldown.TryToAddNewTimestamp(0.02f));
    RunUntil(0.03);
    EXPECT_TRUE(cooldown.TryToAddNewTimestamp(0.02f));
}

TEST_F(CooldownTest, ALimitOfThreeTakesABurstOfThree) {
    CooldownHandler cooldown(3);
    EXPECT_TRUE(cooldown.TryToAddNewTimestamp());
    EXPECT_TRUE(cooldown.TryToAddNewTimestamp());
    EXPECT_TRUE(cooldown.TryToAddNewTimestamp());
    // The clock has not moved since the first stamp, so all three still count. The refused call
    // leaves no stamp behind, which the size of 3 confirms.
    EXPECT_FALSE(cooldown.TryToAddNewTimestamp());
    EXPECT_EQ(cooldown.Timestamps().size(), 3u);
}

TEST_F(CooldownTest, EachKeyHasItsOwnCooldown) {
    MultipleCooldownsHandler<int> cooldowns(1);
    EXPECT_TRUE(cooldowns.TryToAddNewInstance(1, 1));
    EXPECT_TRUE(cooldowns.TryToAddNewInstance(2, 1));
    EXPECT_FALSE(cooldowns.TryToAddNewInstance(1, 1));
}

TEST_F(CooldownTest, ALengthenedStampHoldsLonger) {
    CooldownHandler cooldown(1);
    cooldown.TryToAddNewTimestamp(0.02f);
    // The stamp would have run out at 0.02. Lengthened to 0.5, it still blocks at 0.2.
    cooldown.ChangeNewestTimestampDuration(0.5f);
    RunUntil(0.2);
    EXPECT_FALSE(cooldown.TryToAddNewTimestamp(0.02f));
}

// Pausable delays, on game time, stepped a hundredth of a second at a time.
class PausableTest : public ServicesTest::ServicesFixture {
protected:
    PausableRoutinesHandler& handler =
        Platform::CreateObject("Timers").AddComponent<PausableRoutinesHandler>();
    // Stays empty until the delayed action runs, then holds the game time of that run.
    std::optional<double> completedAt;

    // Not done a frame before `second`, done by a frame after it.
    void ExpectCompletedAt(double second) {
        RunUntil(second - 0.1);
        EXPECT_FALSE(completedAt) << "before second " << second;
        RunUntil(second + 0.05);
        // A fatal check, because the next line dereferences the optional.
        ASSERT_TRUE(completedAt) << "by second " << second;
        EXPECT_NEAR(*completedAt, second, 0.02);
    }

    PausableHandle StartFiveSeconds() {
        return handler.StartPausableDelayedRoutine([this] { completedAt = Platform::Time::TimeSinceStart(); },
                                                   5, false);
    }
};

TEST_F(PausableTest, APauseInsideTheWaitIsAddedToIt) {
    StartFiveSeconds();
    RunUntil(1);
    handler.PauseRoutines();
    RunUntil(3);
    handler.UnpauseRoutines();
    // One second waited, two paused, four left: 3 + 4 = 7.
    ExpectCompletedAt(7);
}

TEST_F(PausableTest, StartedWhilePausedItCountsFromTheUnpause) {
    handler.PauseRoutines();
    StartFiveSeconds();
    RunUntil(2);
    handler.UnpauseRoutines();
    ExpectCompletedAt(7);
}

TEST_F(PausableTest, APauseOpenAtTheEndHoldsTheActionUntilItEnds) {
    StartFiveSeconds();
    RunUntil(4);
    handler.PauseRoutines();
    RunUntil(8);
    EXPECT_FALSE(completedAt) << "still paused at second 8";
    handler.UnpauseRoutines();
    // Four of the five seconds had passed when the pause began, so one remains after second 8.
    ExpectCompletedAt(9);
}

TEST_F(PausableTest, APauseBegunInTheFrameTheWaitBeganNeverShortensIt) {
    StartFiveSeconds();
    handler.PauseRoutines();
    handler.UnpauseRoutines();
    ExpectCompletedAt(5);
}

TEST_F(PausableTest, StoppingDuringTheExtensionStopsTheWholeWait) {
    const PausableHandle handle = StartFiveSeconds();
    RunUntil(1);
    handler.PauseRoutines();
    RunUntil(3);
    handler.UnpauseRoutines();
    RunUntil(6); // past the first five seconds, inside the two added
    handler.StopPausableDelayedRoutine(handle);
    // Left running, the wait would have ended at second 7, well before this.
    RunUntil(10);
    EXPECT_FALSE(completedAt);
}

} // namespace
