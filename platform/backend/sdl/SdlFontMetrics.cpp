/*
 * Measures text and supplies the opened fonts that drawing uses, both by one path: a style becomes
 * a face number and a physical size, Font looks that pair up, and on a miss FaceData supplies the
 * file's bytes and a font is opened over them. The const methods fill three mutable stores as they
 * go: file bytes, failed faces and open fonts. Measures taken from a font are divided by the
 * display scale, which brings them back to the units of the style's pixel size.
 */
#include "platform/backend/sdl/SdlFontMetrics.h"

#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// The sans faces indexed by bold + 2 * italic, then the monospace ones by bold alone.
constexpr const char* FACE_FILES[] = {"DejaVuSans.ttf",         "DejaVuSans-Bold.ttf",
                                      "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf",
                                      "DejaVuSansMono.ttf",     "DejaVuSansMono-Bold.ttf"};
constexpr int FIRST_MONO_FACE = 4;

// Bold italic sans gives 1 + 2 = 3 and bold mono 4 + 1 = 5; italic is ignored for mono. The result
// indexes FACE_FILES, faces and faceFailed alike.
int FaceIndex(FontFamily family, bool bold, bool italic) {
    if (family == FontFamily::Mono) {
        return FIRST_MONO_FACE + (bold ? 1 : 0);
    }
    return (bold ? 1 : 0) + (italic ? 2 : 0);
}

} // namespace

SdlFontMetrics::SdlFontMetrics(std::filesystem::path fontFolder)
    : fontFolder(std::move(fontFolder)), ready(TTF_Init() == 0) {
    if (!ready) {
        Log::Error(std::string("SDL_ttf could not start, so text is not drawn: ") + TTF_GetError());
    }
}

SdlFontMetrics::~SdlFontMetrics() {
    fonts.clear(); // every font closes before the library does
    if (ready) {
        TTF_Quit();
    }
}

int SdlFontMetrics::PhysicalSize(float pixelSize, float scale) {
    // 14 at scale 1.25 is 17.5 and rounds to 18. NaN and infinity are caught before the cast,
    // which would be undefined for them, and give 1.
    const float size = std::round(pixelSize * scale);
    return std::isfinite(size) ? static_cast<int>(std::clamp(size, 1.0f, float(LARGEST_PIXEL_SIZE))) : 1;
}

float SdlFontMetrics::Width(std::string_view utf8, const TextStyle& style) const {
    TTF_Font* font = FontFor(style);
    int width = 0;
    // SDL_ttf needs a terminated string, which a view does not promise, hence the copy. The
    // fallback works from the unscaled style, so its width is not divided.
    if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, nullptr) != 0) {
        return fallback.Width(utf8, style);
    }
    return static_cast<float>(width) / displayScale;
}

float SdlFontMetrics::LineHeight(const TextStyle& style) const {
    TTF_Font* font = FontFor(style);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) / displayScale : fallback.LineHeight(style);
}

TTF_Font* SdlFontMetrics::FontFor(const TextStyle& style) const {
    return Font(style.family, style.bold, style.italic, PhysicalSize(style.pixelSize, displayScale));
}

TTF_Font* SdlFontMetrics::Font(FontFamily family, bool bold, bool italic, int physicalSize) const {
    const int face = FaceIndex(family, bold, italic);
    const auto key = std::pair(face, physicalSize);
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second.get();
    }
    const std::string* data = FaceData(face);
    if (!data) {
        return nullptr;
    }
    // The bytes stay in `faces`; SDL_ttf reads them in place and frees only the stream wrapper.
    FontPtr font(
        TTF_OpenFontRW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1, physicalSize));
    if (!font) {
        Log::Error(std::string("Could not open font ") + FACE_FILES[face] + ": " + TTF_GetError());
        // Fails the face for every size: later misses stop in FaceData without another log line,
        // while sizes already open are still found in the map.
        faceFailed[face] = true;
        return nullptr;
    }
    return fonts.emplace(key, std::move(font)).first->second.get();
}

const std::string* SdlFontMetrics::FaceData(int face) const {
    if (!ready || faceFailed[face]) {
        return nullptr;
    }
    if (!faces[face]) {
        const std::filesystem::path file = fontFolder / FACE_FILES[face];
        faces[face] = Files::ReadText(file);
        if (!faces[face]) {
            Log::Error("Font " + file.string() + " is missing; that text style is not drawn");
            faceFailed[face] = true;
            return nullptr;
        }
    }
    return &*faces[face];
}

} // namespace Platform
