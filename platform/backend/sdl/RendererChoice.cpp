/*
 * Chooses between SDL's accelerated and software renderers from facts about the machine.
 * OfThisMachine gathers those facts from SDL, the environment and the device folder, and
 * ChooseWindowRenderer decides from them alone. PresentsAtTheDisplaysPace instead judges a
 * renderer by its flags.
 */
#include "platform/backend/sdl/RendererChoice.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace Platform {
namespace {

std::string Lowered(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HasRenderNode(const std::filesystem::path& driFolder) {
    std::error_code error;
    // The error_code overloads do not throw: a missing or unreadable folder ends the loop and
    // counts as having no render node.
    for (std::filesystem::directory_iterator node(driFolder, error), end; !error && node != end;
         node.increment(error)) {
        // Searching back from position 0 is a prefix test: "renderD128" matches, "card0" does not.
        if (node->path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool AsksForSoftwareGl(const char* value) {
    if (!value) {
        return false;
    }
    const std::string answer = Lowered(value);
    return answer == "1" || answer == "true" || answer == "yes" || answer == "y";
}

bool HasGraphicsDevice(const std::filesystem::path& deviceFolder) {
    std::error_code error;
    return HasRenderNode(deviceFolder / "dri") || std::filesystem::exists(deviceFolder / "nvidiactl", error);
}

bool PresentsAtTheDisplaysPace(std::uint32_t rendererFlags) {
    return (rendererFlags & SDL_RENDERER_PRESENTVSYNC) != 0 && (rendererFlags & SDL_RENDERER_SOFTWARE) == 0;
}

GraphicsFacts GraphicsFacts::OfThisMachine() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty driver hint counts as none named.
    return {SDL_GetPlatform(), driver && *driver, AsksForSoftwareGl(std::getenv("LIBGL_ALWAYS_SOFTWARE")),
            HasGraphicsDevice("/dev")};
}

// Only desktop Linux is read this way: its device nodes tell whether OpenGL has a GPU behind it. Other
// systems always have one for their windows, and phones always do.
WindowRenderer ChooseWindowRenderer(const GraphicsFacts& facts) {
    // Tested first, so a named driver wins even when software GL is asked for.
    if (facts.renderDriverNamed || facts.platform != "Linux") {
        return WindowRenderer::Accelerated;
    }
    return facts.softwareGlAsked || !facts.graphicsDeviceFound ? WindowRenderer::Software
                                                               : WindowRenderer::Accelerated;
}

} // namespace Platform
