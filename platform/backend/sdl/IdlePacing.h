#pragma once
// IdlePacing: how long a window may sleep on its event queue before the next frame. A still screen
// (the last frame drew what the one before did) looks for work a few times a second, or sooner when a
// routine's clock wait falls due (a popup opening two seconds after a death); after a few
// seconds without input, what still moves is decoration (an idle bob, a flicker) and runs at a lower
// rate; otherwise frames follow each other at the display's pace. Input wakes the window at once.

#include <optional>

namespace Platform {

class IdlePacing {
public:
    static constexpr double STILL_POLL_SECONDS = 0.1;
    static constexpr double IDLE_AFTER_SECONDS = 3.0;
    static constexpr double IDLE_FRAME_SECONDS = 1.0 / 20.0;

    // Times are seconds on one steady clock.
    void NoteInput(double now) { lastInput = now; }
    // `wakeDueIn`: seconds from `now` until a routine's clock wait is due, none when none waits.
    void NoteFrame(bool changed, double now, std::optional<double> wakeDueIn = std::nullopt) {
        lastFrameChanged = changed;
        lastFrame = now;
        wakeDue = wakeDueIn;
    }
    double WaitBefore(double now) const;

private:
    double lastInput = 0;
    double lastFrame = 0;
    bool lastFrameChanged = true;
    std::optional<double> wakeDue;
};

} // namespace Platform
