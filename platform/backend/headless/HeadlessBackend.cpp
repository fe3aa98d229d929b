#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/services/Log.h"

namespace Platform {

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("No screenshot written to " + file.string() + ": the headless back-end draws nothing");
    return false;
}

} // namespace Platform
