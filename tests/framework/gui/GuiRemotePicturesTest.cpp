// Pictures fetched from a web server on this machine arrive as textures that an Image draws, and
// broken ones fail cleanly.

#include "GuiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/TestPictures.h"
#include "platform/services/CurlTransport.h"
#include "platform/services/LoopbackServer.h"
#include "platform/ui/UiTest.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace GuiTest {
namespace {

using TestPictures::Bytes;
using Rgba = std::array<int, 4>;

// The body is built from an iterator range, so the zero bytes found in picture data are kept;
// building it from a C string would stop at the first one.
std::string Served(const Bytes& bytes) {
    return ServicesTest::Ok(std::string(bytes.begin(), bytes.end()));
}

// What the success or failure action was handed.
struct Outcome {
    bool failed = false;
    std::string sprite;
    int width = 0;
    int height = 0;
};

// The server answers the four paths given to the constructor. Any other path, such as
// /missing.png, has no reply set up and stands for a picture that is not there. Tests can change a
// reply between two fetches.
class RemotePictures : public GuiFixture {
protected:
    RemotePictures()
        : server({{"/quad.png", Served(TestPictures::QUAD_PNG)},
                  {"/halves.jpg", Served(TestPictures::HALVES_JPEG)},
                  {"/cut.png", Served(TestPictures::CutShort(TestPictures::QUAD_PNG, 50))},
                  {"/noise.png", Served(TestPictures::PngHeaderThenNoise())}}) {
        // The transport is set through a static call and so does not end with the fixture. The
        // destructor puts null back, or later tests in the process would go on using this one.
        Platform::WebRequests::SetTransport(std::make_shared<Platform::CurlTransport>());
    }
    ~RemotePictures() override { Platform::WebRequests::SetTransport(nullptr); }

    // Steps frames until the request is answered, as the game would.
    Outcome Fetch(const std::string& path) {
        // Empty means not answered yet. Either callback fills it, and that is what ends the loop
        // below.
        std::optional<Outcome> outcome;
        gui.GetRemoteTexture(
            server.Url(path),
            [&outcome](const Platform::RuntimeTexture& texture) {
                outcome = Outcome{false, texture.Name(), texture.Width(), texture.Height()};
            },
            [&outcome] {
                outcome = Outcome{true, "", 0, 0};
            });
        // The exchange with the server takes real time, which stepping the engine does not supply,
        // hence the sleep. 20000 frames of at least 500 microseconds give a request 10 seconds or
        // more before it counts as unanswered.
        for (int frame = 0; frame < 20000 && !outcome; ++frame) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(outcome) << path << " was never answered";
        // The check above does not stop the test, so an unanswered request is handed back as a
        // failed outcome instead of reading an empty optional.
        return outcome.value_or(Outcome{true, "", 0, 0});
    }

    // The pixel of the picture registered under `sprite`, straight from the back-end's pixels.
    Rgba PixelOf(const std::string& sprite, int x, int y) const {
        const Platform::RuntimeTextures::Entry* entry = backend.Textures().Find(sprite);
        if (!entry) {
            // No real channel is negative, so an unregistered name fails any comparison with a
            // colour and no null entry is read.
            return {-1, -1, -1, -1};
        }
        // Rows follow one another with four bytes to a pixel: in a picture 2 wide, (0, 1) starts
        // at (1 * 2 + 0) * 4 = 8. Nothing checks the range, so x and y must lie inside the
        // picture.
        const auto at = std::size_t(y * entry->image->width + x) * 4;
        const std::vector<std::uint8_t>& rgba = entry->image->rgba;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    // An Image of 80 x 40 with its top left at (20, 30), on a canvas of the test's own.
    void ShowOnCanvas(const std::string& sprite) {
        UiTest::ImageOnItsOwnCanvas(sprite, {20, 30}, {80, 40});
        engine.Step();
    }

    // The quads of the frame that show `sprite`.
    std::vector<Platform::QuadCommand> QuadsShowing(const std::string& sprite) {
        std::vector<Platform::QuadCommand> quads;
        for (const Platform::DrawCommand& command :
             Platform::Renderer::Build(engine, backend.Fonts()).commands) {
            const auto* quad = std::get_if<Platform::QuadCommand>(&command.shape);
            if (quad && quad->sprite == sprite) {
                // Copied out, because the built frame is a temporary that lasts only as long as
                // the loop.
                quads.push_back(*quad);
            }
        }
        return quads;
    }

    ServicesTest::LoopbackServer server;
};

TEST_F(RemotePictures, AServedPngIsDrawnByAnImageWithItsPixels) {
    const Outcome png = Fetch("/quad.png");
    ASSERT_FALSE(png.failed);
    // Only this test pins the number in the name; the others compare names with each other.
    EXPECT_EQ(png.sprite, "remote:1");
    EXPECT_EQ(png.width, 2);
    EXPECT_EQ(png.height, 2);

    ShowOnCanvas(png.sprite);
    const std::vector<Platform::QuadCommand> quads = QuadsShowing(png.sprite);
    ASSERT_EQ(quads.size(), 1u);
    // Position and size match what ShowOnCanvas asked for, so one canvas unit is one pixel here.
    EXPECT_EQ(quads[0].rect, (Platform::PixelRect{20, 30, 80, 40}));
    EXPECT_EQ(PixelOf(png.sprite, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(png.sprite, 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(png.sprite, 0, 1), (Rgba{0, 0, 255, 255}));
    // The colour stays at 255 beside an alpha of 128, so the pixels are held without being
    // multiplied by alpha.
    EXPECT_EQ(PixelOf(png.sprite, 1, 1), (Rgba{255, 255, 255, 128}));
}

TEST_F(RemotePictures, AServedJpegArrivesWithItsColours) {
    const Outcome jpeg = Fetch("/halves.jpg");
    ASSERT_FALSE(jpeg.failed);
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 8);
    // JPEG rounds; each half stays within a few steps of its colour.
    for (const auto& [x, expected] :
         {std::pair{2, Rgba{255, 0, 0, 255}}, std::pair{13, Rgba{0, 0, 255, 255}}}) {
        // Columns 2 and 13 lie well inside the two halves of a picture 16 wide, away from the
        // border between them.
        const Rgba pixel = PixelOf(jpeg.sprite, x, 4);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(pixel[std::size_t(channel)], expected[std::size_t(channel)], 4)
                << "x " << x << " channel " << channel;
        }
    }
}

TEST_F(RemotePictures, BrokenPicturesRunTheFailureAndRegisterNothing) {
    // Three ways to fail: a picture cut short, a valid header followed by noise, and a path
    // without a reply. Each must warn with its full address.
    for (const char* path : {"/cut.png", "/noise.png", "/missing.png"}) {
        EXPECT_TRUE(Fetch(path).failed) << path;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, server.Url(path) + ": ")) << path;
    }
    EXPECT_EQ(backend.Textures().Live(), 0u);
}

TEST_F(RemotePictures, FetchingAnAddressAgainReplacesItsPixelsUnderTheSameName) {
    const Outcome first = Fetch("/quad.png");
    ASSERT_EQ(backend.Textures().Live(), 1u);
    // The address still ends in .png but now serves a JPEG, so the format cannot be taken from the
    // ending.
    server.Reply("/quad.png", Served(TestPictures::HALVES_JPEG));
    const Outcome again = Fetch("/quad.png");
    EXPECT_EQ(again.sprite, first.sprite);
    EXPECT_EQ(again.width, 16);
    EXPECT_EQ(backend.Textures().Live(), 1u);
    EXPECT_NEAR(PixelOf(first.sprite, 13, 4)[2], 255, 4) << "the new picture's blue half";

    const Outcome other = Fetch("/halves.jpg");
    EXPECT_NE(other.sprite, first.sprite);
    EXPECT_EQ(backend.Textures().Live(), 2u);

    // Release goes by address, not by texture name, and must leave the picture of the other
    // address alone.
    gui.ReleaseRemoteTexture(server.Url("/quad.png"));
    EXPECT_EQ(backend.Textures().Live(), 1u);
    EXPECT_EQ(backend.Textures().Find(first.sprite), nullptr);
}

TEST_F(RemotePictures, AFailedRefetchKeepsThePictureHeldBefore) {
    const Outcome first = Fetch("/quad.png");
    server.Reply("/quad.png", Served(TestPictures::PngHeaderThenNoise()));
    EXPECT_TRUE(Fetch("/quad.png").failed);
    // The old pixels may be replaced only once the new picture has decoded; dropping them when the
    // request starts would break this.
    EXPECT_EQ(PixelOf(first.sprite, 0, 0), (Rgba{255, 0, 0, 255}));
}

TEST_F(RemotePictures, TheGuiManagerTakesItsTexturesWithIt) {
    Fetch("/quad.png");
    Fetch("/halves.jpg");
    ASSERT_EQ(backend.Textures().Live(), 2u);
    // Neither picture was released by address, so destroying the manager's object has to do it.
    // The back-end outlives the manager and can still be asked.
    engine.DestroyImmediate(gui.GetObject());
    EXPECT_EQ(backend.Textures().Live(), 0u);
}

} // namespace
} // namespace GuiTest
