/*
 * Answers for a run without a window: a screenshot fails with a logged error, as there is no frame
 * to write, while picture bytes are still decoded, through DecodePicture.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/headless/PictureDecoder.h"
#include "platform/services/Log.h"

namespace Platform {

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("No screenshot written to " + file.string() + ": the headless back-end draws nothing");
    return false;
}

std::optional<PixelImage> HeadlessBackend::DecodeImage(const std::vector<unsigned char>& bytes, int maxSide,
                                                       std::string& error) const {
    return DecodePicture(bytes, maxSide, error);
}

} // namespace Platform
