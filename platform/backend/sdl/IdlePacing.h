#pragma once
// IdlePacing: how long a window may sleep on its event queue before the next frame. A still screen
// (the last frame drew what the one before did) looks for work a few times a second; after a few
// seconds without input, what still moves is decoration (an idle bob, a flicker) and runs at a lower
// rate; otherwise frames follow each other at the display's pace. Input wakes the window at once.

namespace Platform {

class IdlePacing {
public:
    static constexpr double STILL_POLL_SECONDS = 0.1;
    static constexpr double IDLE_AFTER_SECONDS = 3.0;
    static constexpr double IDLE_FRAME_SECONDS = 1.0 / 20.0;

    // Times are seconds on one steady clock.
    void NoteInput(double now) { lastInput = now; }
    void NoteFrame(bool changed, double now) {
        lastFrameChanged = changed;
        lastFrame = now;
    }
    double WaitBefore(double now) const;

private:
    double lastInput = 0;
    double lastFrame = 0;
    bool lastFrameChanged = true;
};

} // namespace Platform
