#pragma once
// StartupTrace: with --bench-startup, one line on stderr per start-up step with the milliseconds
// since main began, so a slow first frame can be pinned on the step that costs it.

#include <chrono>
#include <string_view>

namespace App {

class StartupTrace {
public:
    // Counts from here, the top of main.
    explicit StartupTrace(bool enabled);

    void Mark(std::string_view step) const;
    bool Enabled() const { return enabled; }

private:
    bool enabled;
    std::chrono::steady_clock::time_point began;
};

} // namespace App
