#pragma once
// Letter jitter: every letter becomes a run of its own, nudged and turned by a smooth wobble of time
// seeded on the letter's index. The same time always gives the same letters, so a headless run (and a
// test) sees exactly what a player would at that moment.

#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayout.h"

#include <vector>

namespace Platform {

struct JitterSettings {
    bool enabled = false;
    float curveScale = 1;      // how far a letter strays, in the text's units
    float angleMultiplier = 1; // scales a wobble of up to ten degrees either way
    float speedMultiplier = 1; // how fast the letters wander
    bool operator==(const JitterSettings&) const = default;
};

class TextJitter {
public:
    static constexpr float BASE_ANGLE_DEGREES = 10;

    // Spaces are left out: they show nothing.
    static std::vector<TextRun> Apply(const std::vector<TextRun>& runs, const JitterSettings& jitter,
                                      double time, const IFontMetrics& metrics);
    // The wobble of one letter on one channel (0, 1: offset x and y; 2: angle), in -1..1.
    static float Wobble(std::size_t letter, int channel, double time);
};

} // namespace Platform
