#pragma once
// RendererChoice: which of SDL's renderers draws the game's window. A machine with no graphics device
// can run OpenGL only on the processor, and then SDL's accelerated renderer first loads a GL driver
// with its whole shader compiler and builds shaders before the first frame: a quarter of a second and
// more, for frames that SDL's own software renderer draws into the window at the same speed. So there
// the software renderer draws; wherever a graphics device is found, or the player named a render
// driver, the accelerated renderer is asked for, as on every phone.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Platform {

enum class WindowRenderer {
    Accelerated, // SDL's GPU renderer with vsync (or the driver the player named), software if none
    Software,    // SDL's software renderer, straight into the window's own pixels
};

// What the machine says about its graphics, read once before the window's renderer is made.
struct GraphicsFacts {
    std::string platform;           // SDL's name for it: "Linux", "Android", "Windows", ...
    bool renderDriverNamed = false; // SDL_RENDER_DRIVER is set
    bool softwareGlAsked = false;   // LIBGL_ALWAYS_SOFTWARE asks the GL library to draw on the processor
    bool graphicsDeviceFound = false;

    static GraphicsFacts OfThisMachine();
};

WindowRenderer ChooseWindowRenderer(const GraphicsFacts& facts);

// A device folder (/dev) holds a node a GPU driver draws through: a render node under dri/ (every
// open driver with a GPU, virtual ones included) or NVIDIA's own control node. A display-only
// framebuffer (dri/card0 without a render node) is no GPU.
bool HasGraphicsDevice(const std::filesystem::path& deviceFolder);

// Whether a renderer with these SDL_RendererInfo flags waits for the display when it presents. SDL's
// software renderer says it does and presents at once, so its frames are paced by the game.
bool PresentsAtTheDisplaysPace(std::uint32_t rendererFlags);

// Read as the GL library reads it: "1", "true", "yes" or "y" in any case; anything else is no.
bool AsksForSoftwareGl(const char* value);

} // namespace Platform
