#pragma once
// Application: settings of the running application as a whole that game code may change.

namespace Platform {

class Application {
public:
    // Frames a second the window aims for; 0 or less leaves the pace to the back-end (vsync, or its
    // own cap). Headless and off-screen runs step a fixed frame time whatever it says.
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    static int TargetFrameRate() { return targetFrameRate; }

private:
    static inline int targetFrameRate = -1;
};

} // namespace Platform
