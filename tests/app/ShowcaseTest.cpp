// The showcase scene puts every engine service on screen; these tests hold it to that, through the
// off-screen SDL back-end the screenshot command uses.

#include "app/Showcase.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Resources.h"
#include "platform_sdl/SdlTestContent.h"

#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

using namespace Platform;

// Loads the showcase into a fresh engine for each test. The tests advance it with Run and then
// look at the draw list, the objects or a saved picture.
class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
        backend = SdlBackend::Offscreen(SdlBackend::PORTRAIT_SIZE, 1.0 / 60.0);
        // A fatal failure here ends SetUp and keeps the test body from running, so the engine is
        // never built on a null back-end.
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<Engine>(backend.get());
        App::LoadShowcase(*engine);
    }

    // Builds a new draw list from the engine's present state and keeps the distinct sprite names
    // of its quads; commands of other shapes are passed over.
    std::set<std::string> SpritesDrawn() const {
        std::set<std::string> sprites;
        for (const DrawCommand& command : Renderer::Build(*engine, backend->Fonts()).commands) {
            if (const auto* quad = std::get_if<QuadCommand>(&command.shape)) {
                sprites.insert(quad->sprite);
            }
        }
        return sprites;
    }

    float BodyHeight() const { return engine->FindObjectByPath("Player/Body")->Position().y; }

    // Must stay above the engine, which holds a raw pointer to it: members are destroyed in
    // reverse order, so the engine goes first.
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Engine> engine;
};

TEST_F(ShowcaseTest, DrawsArtTextAndTheButton) {
    engine->Run(30);
    const auto sprites = SpritesDrawn();
    for (const char* art : {"floor", "wall", "door", "player", "glow", "stairs", "button", "eye", ""}) {
        EXPECT_TRUE(sprites.contains(art)) << "no quad of '" << art << "'";
    }
    const DrawList list = Renderer::Build(*engine, backend->Fonts());
    const auto texts = std::count_if(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) {
        return std::holds_alternative<TextCommand>(c.shape);
    });
    // The jittered line alone draws every letter as a run of its own.
    EXPECT_GT(texts, 20);
}

TEST_F(ShowcaseTest, ScreenshotIsAFullPortraitPictureOfManyColours) {
    engine->Run(30);
    // The process id keeps test processes running at the same time from overwriting each other's
    // picture.
    const auto file = std::filesystem::temp_directory_path() / ("showcase-" + std::to_string(getpid()) + ".png");
    const SdlTest::Picture picture(*backend, file);
    // Removed before the first assertion, since a failing ASSERT returns at once and would leave
    // the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    std::set<std::uint32_t> colours;
    // Every eighth pixel both ways gives 68 columns by 120 rows, 8160 samples, which is enough to
    // count colours without reading the whole picture.
    for (int y = 0; y < picture.Height(); y += 8) {
        for (int x = 0; x < picture.Width(); x += 8) {
            const SDL_Color c = picture.At(x, y);
            // Packs the three channels into one number so that the set can compare them; red 255,
            // green 128, blue 0 becomes 0xFF8000. Alpha is left out.
            colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 50u) << "the picture looks blank";
}

TEST_F(ShowcaseTest, FigureBreathesAndTheGlowPulses) {
    engine->Run(10);
    const float heightEarly = BodyHeight();
    // The alpha is copied as a number before the engine runs on; a reference to the component's
    // field would be compared with itself below.
    const float glowEarly = engine->FindObjectByPath("Room_0_0/Glow")->GetComponent<SpriteRenderer>()->color.a;
    engine->Run(20);
    EXPECT_NE(BodyHeight(), heightEarly) << "the skeleton clip does not move the figure";
    EXPECT_NE(engine->FindObjectByPath("Room_0_0/Glow")->GetComponent<SpriteRenderer>()->color.a, glowEarly)
        << "the tween does not run";
}

} // namespace
