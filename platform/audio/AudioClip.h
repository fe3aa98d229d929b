#pragma once
// AudioClip: what the engine knows of a sound without decoding it. The sound tool writes these facts
// into its manifest beside the generated files, and the back-end finds the audio by the name.

#include <string>

namespace Platform {

struct AudioClip {
    std::string name;  // content/sound/<name>.wav in the build
    double length = 0; // seconds
    int channels = 1;
    int frequency = 44100; // samples per second

    bool operator==(const AudioClip&) const = default;
};

} // namespace Platform
