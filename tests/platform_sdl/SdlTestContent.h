#pragma once
// Test fixtures for the SDL back-end: a content folder of the test's own (art and sounds the test
// writes, the system's DejaVu fonts) and pictures of what a back-end drew, read back from the PNG it
// wrote.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"
#include "platform/services/TempDataDirectory.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace SdlTest {

// Colours pictures are checked against.
namespace Colours {
constexpr SDL_Color RED{255, 0, 0, 255};
constexpr SDL_Color GREEN{0, 255, 0, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};
constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color BLACK{0, 0, 0, 255};
constexpr SDL_Color MAGENTA{255, 0, 255, 255};
} // namespace Colours

// Where fonts-dejavu-core puts them; the build copies the same files into content/fonts/.
inline const std::filesystem::path SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu";

class TestContent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty()) << "could not create a temporary folder";
        previousRoot = Platform::Resources::ContentRoot();
        Platform::Resources::SetContentRoot(Root());
        ASSERT_TRUE(Platform::Files::CreateDirectories(Root() / "art"));
        ASSERT_TRUE(Platform::Files::CreateDirectories(Root() / "sound"));
        std::filesystem::create_directory_symlink(SYSTEM_FONTS, Root() / "fonts");
    }
    void TearDown() override { Platform::Resources::SetContentRoot(previousRoot); }

    std::filesystem::path Root() const { return temp.Path() / "content"; }
    std::filesystem::path Temp() const { return temp.Path(); }
    void WriteArt(const std::string& name, const std::string& svg) const {
        ASSERT_TRUE(Platform::Files::WriteAtomic(Root() / "art" / (name + ".svg"), svg));
    }

private:
    ServicesTest::TempDirectory temp;
    std::filesystem::path previousRoot;
};

// A frame as the PNG the back-end wrote, loaded back; pixels by position.
class Picture {
public:
    Picture(Platform::SdlBackend& backend, const std::filesystem::path& file) {
        if (backend.SaveScreenshot(file)) {
            Platform::SurfacePtr loaded(IMG_Load(file.c_str()));
            surface.reset(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                                 : nullptr);
        }
    }
    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    SDL_Color At(int x, int y) const {
        const Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
    }

private:
    Platform::SurfacePtr surface;
};

// Within a small tolerance per channel: blending and filtering round.
inline ::testing::AssertionResult Near(SDL_Color actual, SDL_Color expected, int tolerance = 3) {
    const auto close = [tolerance](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

} // namespace SdlTest
