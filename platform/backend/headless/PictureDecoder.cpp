/*
 * Turns PNG or JPEG bytes into RGBA pixels, choosing the decoder by the PNG signature. Both
 * decoders read the header first, let BlankPicture make an image of that size or refuse it, then
 * decode straight into its buffer. On failure the reason goes into the error string and no image
 * is returned.
 */
#include "platform/backend/headless/PictureDecoder.h"

#include <memory>
#include <png.h>
#include <turbojpeg.h>

namespace Platform {
namespace {

bool StartsWithPngSignature(const std::vector<unsigned char>& bytes) {
    // The length is checked first because png_sig_cmp reads eight bytes however few the vector
    // holds.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<PixelImage> DecodePng(const std::vector<unsigned char>& bytes, int maxSide,
                                    std::string& error) {
    png_image png{};
    // libpng refuses a png_image whose version is not set, and expects its other fields to start
    // at zero.
    png.version = PNG_IMAGE_VERSION;
    // Frees what libpng holds on every path; freeing twice is harmless.
    const std::unique_ptr<png_image, decltype(&png_image_free)> held(&png, &png_image_free);
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        error = png.message;
        return std::nullopt;
    }
    std::optional<PixelImage> image = BlankPicture(int(png.width), int(png.height), maxSide, error);
    if (!image) {
        return std::nullopt;
    }
    // Must stand between the two reads: the first fills in the file's own format, and this makes
    // the second convert grey, palette or RGB pixels to four bytes each.
    png.format = PNG_FORMAT_RGBA;
    if (png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr) == 0) {
        error = png.message;
        return std::nullopt;
    }
    return image;
}

std::optional<PixelImage> DecodeJpeg(const std::vector<unsigned char>& bytes, int maxSide,
                                     std::string& error) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), &tjDestroy);
    if (!decoder) {
        error = tjGetErrorStr2(nullptr);
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    const auto size = static_cast<unsigned long>(bytes.size());
    if (tjDecompressHeader3(decoder.get(), bytes.data(), size, &width, &height, &subsampling, &colourSpace) !=
        0) {
        error = tjGetErrorStr2(decoder.get());
        return std::nullopt;
    }
    std::optional<PixelImage> image = BlankPicture(width, height, maxSide, error);
    if (!image) {
        return std::nullopt;
    }
    // A warning (a file cut short, filled out in grey) fails too: half a picture is no picture.
    if (tjDecompress2(decoder.get(), bytes.data(), size, image->rgba.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING) != 0) {
        error = tjGetErrorStr2(decoder.get());
        return std::nullopt;
    }
    return image;
}

} // namespace

std::optional<PixelImage> DecodePicture(const std::vector<unsigned char>& bytes, int maxSide,
                                        std::string& error) {
    // Whatever lacks the PNG signature, empty input included, goes to the JPEG decoder, so the
    // error reported is that decoder's.
    return StartsWithPngSignature(bytes) ? DecodePng(bytes, maxSide, error)
                                         : DecodeJpeg(bytes, maxSide, error);
}

} // namespace Platform
