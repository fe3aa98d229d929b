/*
 * Measures the time between frames and, when capping, sleeps out the rest of each; both count from
 * frameStart, so NextDelta comes before FinishFrame.
 */
#include "platform/backend/sdl/FramePacer.h"

#include "platform/services/Application.h"

#include <thread>

namespace Platform {

double FramePacer::NextDelta() {
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> delta = now - frameStart;
    frameStart = now;
    return delta.count();
}

void FramePacer::FinishFrame() const {
    if (capFrames) {
        const int target = Application::TargetFrameRate();
        const double frameSeconds = target > 0 ? 1.0 / target : CAPPED_FRAME_SECONDS;
        // At 50 frames a second, 12 ms of work leaves 8 ms of sleep.
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(frameSeconds)));
    }
}

} // namespace Platform
