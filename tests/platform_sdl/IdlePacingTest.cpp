#include "platform/backend/sdl/IdlePacing.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Platform::IdlePacing;

// A still screen is looked at again a tenth of a second after its last frame; motion after three
// seconds without input runs at twenty frames a second; anything else goes on at once.
TEST(IdlePacing, SleepsOnlyOnAStillScreenOrOnMotionLongAfterTheLastInput) {
    struct Case {
        const char* why;
        double lastInput;
        bool frameChanged;
        double frameAt;
        double now;
        double wait;
    };
    const Case cases[] = {
        {"motion right after input: no wait", 10.0, true, 10.5, 10.5, 0.0},
        {"motion 2.9 s after input: no wait yet", 10.0, true, 12.9, 12.9, 0.0},
        {"motion 3 s after input: a twentieth of a second a frame", 10.0, true, 13.0, 13.0, 0.05},
        {"idle motion, part of the frame already spent", 10.0, true, 20.0, 20.02, 0.03},
        {"a still screen waits a tenth of a second", 10.0, false, 10.5, 10.5, 0.1},
        {"a still screen whose wait is over", 10.0, false, 10.5, 10.7, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        IdlePacing pacing;
        pacing.NoteInput(c.lastInput);
        pacing.NoteFrame(c.frameChanged, c.frameAt);
        EXPECT_NEAR(pacing.WaitBefore(c.now), c.wait, 1e-9);
    }
}

// A routine's clock wait that falls due before the next look wakes the still screen for it, so a popup
// meant to open two seconds after a death does not open up to a tenth of a second late.
TEST(IdlePacing, AStillScreenWakesForTheFirstRoutineDueSoonerThanItsNextLook) {
    struct Case {
        const char* why;
        std::optional<double> dueIn;
        double now;
        double wait;
    };
    const Case cases[] = {
        {"no routine waits on a clock", std::nullopt, 50.0, 0.1},
        {"a routine due in 30 ms", 0.03, 50.0, 0.03},
        {"a routine due in 30 ms, 10 ms already slept", 0.03, 50.01, 0.02},
        {"a routine due later than the next look", 1.5, 50.0, 0.1},
        {"a routine already due", 0.0, 50.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        IdlePacing pacing;
        pacing.NoteInput(40.0);
        pacing.NoteFrame(false, 50.0, c.dueIn);
        EXPECT_NEAR(pacing.WaitBefore(c.now), c.wait, 1e-9);
    }
}

TEST(IdlePacing, InputEndsTheSlowRateAtOnce) {
    IdlePacing pacing;
    pacing.NoteFrame(true, 100.0);
    EXPECT_GT(pacing.WaitBefore(100.0), 0.0);
    pacing.NoteInput(100.0);
    EXPECT_EQ(pacing.WaitBefore(100.0), 0.0);
}

} // namespace
