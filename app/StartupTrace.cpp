#include "app/StartupTrace.h"

#include <cstdio>
#include <ctime>

namespace App {

StartupTrace::StartupTrace(bool enabled) : enabled(enabled), began(std::chrono::steady_clock::now()) {
    Mark("main");
}

void StartupTrace::Mark(std::string_view step) const {
    if (!enabled) {
        return;
    }
    const std::chrono::duration<double, std::milli> sinceMain = std::chrono::steady_clock::now() - began;
    // The processor time of the whole process so far, exec and loading included: wall time beyond it
    // was spent waiting (on the display server, the disk, other processes).
    const double processorMilliseconds = double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
    std::fprintf(stderr, "startup %7.1f ms (processor %7.1f ms): %.*s\n", sinceMain.count(), processorMilliseconds,
                 int(step.size()), step.data());
}

} // namespace App
