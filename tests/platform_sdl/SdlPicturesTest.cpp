// Pictures that arrive as bytes while the game runs: decoded by SDL_image and drawn by name.

#include "SdlTestContent.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/TestPictures.h"
#include "platform/services/Log.h"
#include "platform/ui/UiTest.h"

#include <gtest/gtest.h>

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SdlBackend;
using SdlTest::Near;
using SdlTest::Picture;
using TestPictures::Bytes;

using namespace SdlTest::Colours;
// White at half opacity over black keeps about half of 255 in each channel.
constexpr SDL_Color HALF_WHITE_OVER_BLACK{128, 128, 128, 255};

// Runs an engine on an offscreen back-end, so that each test can register a picture by name, show
// it and read back the pixels drawn.
class SdlPictures : public SdlTest::TestContent {
protected:
    void SetUp() override {
        // The base class comes first: it points the content root at the test's own folder before
        // the back-end and the engine start.
        TestContent::SetUp();
        backend = SdlBackend::Offscreen({320, 240}, 1.0 / 60.0);
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<Platform::Engine>(backend.get());
    }
    void TearDown() override {
        // The engine was built on a plain pointer to the back-end, so it has to go while the
        // back-end still lives, and before the old content root returns.
        engine.reset();
        TestContent::TearDown();
    }

    // The caller must hold on to the result for as long as the picture should be drawn, since
    // releasing it takes the picture away from its name. Bytes that cannot be decoded fail the
    // test with the decoder's reason and give an empty texture.
    Platform::RuntimeTexture Register(const std::string& name, const Bytes& bytes) {
        std::string error;
        std::optional<Platform::RuntimeTexture> texture =
            Platform::TextureFromBytes(name, bytes, 4096, error);
        EXPECT_TRUE(texture) << error;
        return texture ? std::move(*texture) : Platform::RuntimeTexture();
    }

    // An Image of 80 x 80 with its top left at (20, 20), over the black background.
    static void ShowOnCanvas(const std::string& sprite) {
        UiTest::ImageOnItsOwnCanvas(sprite, {20, 20}, {80, 80});
    }

    // The engine runs frames first, so that what the test changed is in the picture saved. If
    // saving or loading fails the Picture is empty, and At needs one that has loaded.
    Picture Screenshot(const char* name) {
        engine->Run(2);
        return Picture(*backend, Temp() / name);
    }

    // Declared before the engine, and so destroyed after it.
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Platform::Engine> engine;
};

TEST_F(SdlPictures, APngIsDrawnByAnImageWithItsPixels) {
    const Platform::RuntimeTexture texture = Register("remote:1", TestPictures::QUAD_PNG);
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 2);
    ShowOnCanvas(texture.Name());
    const Picture picture = Screenshot("png.png");
    ASSERT_TRUE(picture.Loaded());
    // The outer corner of each quarter the picture's pixels are stretched over, where smoothing
    // takes from no neighbour.
    EXPECT_TRUE(Near(picture.At(25, 25), RED));
    // The image covers 20 to 99 both ways and each of its 2 x 2 pixels fills 40 x 40, so x = 95
    // with y = 25 falls in the top right one.
    EXPECT_TRUE(Near(picture.At(95, 25), GREEN));
    EXPECT_TRUE(Near(picture.At(25, 95), BLUE));
    EXPECT_TRUE(Near(picture.At(95, 95), HALF_WHITE_OVER_BLACK));
    EXPECT_TRUE(Near(picture.At(150, 150), BLACK)) << "nothing beyond the image";
}

TEST_F(SdlPictures, AJpegIsDrawnWithItsColours) {
    const Platform::RuntimeTexture texture = Register("remote:1", TestPictures::HALVES_JPEG);
    EXPECT_EQ(texture.Width(), 16);
    EXPECT_EQ(texture.Height(), 8);
    ShowOnCanvas(texture.Name());
    const Picture picture = Screenshot("jpeg.png");
    ASSERT_TRUE(picture.Loaded());
    // The halves meet at x = 60. The tolerance is wider than for a PNG because JPEG does not keep
    // colours exactly.
    EXPECT_TRUE(Near(picture.At(30, 60), RED, 6));
    EXPECT_TRUE(Near(picture.At(90, 60), BLUE, 6));
}

TEST_F(SdlPictures, PixelsReplacedUnderTheSameNameAreDrawnAnew) {
    Platform::RuntimeTexture texture = Register("remote:1", TestPictures::QUAD_PNG);
    ShowOnCanvas(texture.Name());
    // This first screenshot matters: it makes the old picture be drawn before it is replaced. The
    // point checked is green in one picture and blue in the other.
    ASSERT_TRUE(Near(Screenshot("before.png").At(95, 25), GREEN));
    // The new picture is registered while the old handle is still held; the assignment then drops
    // the old one, which must not take the new picture with it.
    texture = Register("remote:1", TestPictures::HALVES_JPEG);
    const Picture after = Screenshot("after.png");
    EXPECT_TRUE(Near(after.At(95, 25), BLUE, 6)) << "the first picture's upload was drawn again";
}

TEST_F(SdlPictures, AReleasedPictureShowsThePlaceholderNotACrash) {
    Platform::RuntimeTexture texture = Register("remote:1", TestPictures::QUAD_PNG);
    ShowOnCanvas("remote:1");
    ASSERT_TRUE(Near(Screenshot("held.png").At(95, 25), GREEN));
    texture.Release();
    // Starts after the release, so the error must come from drawing the missing name.
    LogCapture log;
    const Picture released = Screenshot("released.png");
    EXPECT_TRUE(Near(released.At(25, 25), MAGENTA));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "remote:1"));
}

TEST_F(SdlPictures, BrokenOrOversizedPicturesAreRefusedWithAReason) {
    for (const TestPictures::Refused& refused : TestPictures::BrokenOrOversized()) {
        std::string error;
        EXPECT_FALSE(backend->DecodeImage(refused.bytes, refused.maxSide, error)) << refused.what;
        EXPECT_FALSE(error.empty()) << refused.what;
    }
    // A refused picture must not leave a texture behind.
    EXPECT_EQ(backend->Textures().Live(), 0u);
}

} // namespace
