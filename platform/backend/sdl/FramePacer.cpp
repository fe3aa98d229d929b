#include "platform/backend/sdl/FramePacer.h"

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
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(CAPPED_FRAME_SECONDS)));
    }
}

} // namespace Platform
