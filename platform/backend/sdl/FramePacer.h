#pragma once
// FramePacer: the real time between frames of a window. Where the display does not pace frames
// (no vsync), it holds each frame to the application's target frame rate (a sixtieth of a second when
// none is set) rather than spinning the processor.

#include <chrono>

namespace Platform {

class FramePacer {
public:
    static constexpr double CAPPED_FRAME_SECONDS = 1.0 / 60.0;

    explicit FramePacer(bool capFrames) : capFrames(capFrames) {}

    // Seconds since the previous frame began (since the pacer was made, for the first).
    double NextDelta();
    // Called once a frame is shown: waits out the rest of the frame when capping.
    void FinishFrame() const;

private:
    using Clock = std::chrono::steady_clock;

    bool capFrames;
    Clock::time_point frameStart = Clock::now();
};

} // namespace Platform
