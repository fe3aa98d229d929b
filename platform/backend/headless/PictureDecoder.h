#pragma once
// PictureDecoder: PNG and JPEG bytes to pixels without SDL, so headless runs and tests see what a
// fetched picture holds. It reads with libpng and libjpeg-turbo, the libraries SDL_image decodes with
// on the desktop, through their interfaces that report errors as values.

#include "platform/render/RuntimeTextures.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// None, with the decoder's reason, for a file it cannot read in full or one over `maxSide` a side.
std::optional<PixelImage> DecodePicture(const std::vector<unsigned char>& bytes, int maxSide,
                                        std::string& error);

} // namespace Platform
