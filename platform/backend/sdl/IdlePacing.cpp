/*
 * Picks the gap wanted after the last frame and returns what is left of it.
 */
#include "platform/backend/sdl/IdlePacing.h"

#include <algorithm>

namespace Platform {

double IdlePacing::WaitBefore(double now) const {
    double interval = 0;
    if (!lastFrameChanged) {
        interval = wakeDue ? std::min(STILL_POLL_SECONDS, *wakeDue) : STILL_POLL_SECONDS;
    } else if (now - lastInput >= IDLE_AFTER_SECONDS) {
        interval = IDLE_FRAME_SECONDS;
    }
    // With 0.1 s wanted and 0.03 s gone, 0.07 s remains; an overdue frame gives zero.
    return std::max(0.0, interval - (now - lastFrame));
}

} // namespace Platform
