#include "platform/backend/headless/HeadlessBackend.h"

#include <cstdlib>

#include "platform/services/Log.h"

namespace Platform {

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("No screenshot written to " + file.string() + ": the headless back-end draws nothing");
    return false;
}

std::filesystem::path HeadlessBackend::DefaultDataDirectory() const {
    // The same folder the windowed game uses on Linux desktops, so both share saves.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "Vog" / "Gloomhall";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "Vog" / "Gloomhall";
}

} // namespace Platform
