/*
 * Runs the engine on the SDL back-end and checks what comes out, mostly by saving a screenshot and
 * reading its pixels. One fixture uses the off-screen back-end with a fixed frame time; the other
 * opens a window on SDL's off-screen video driver, and a variant of it leaves the choice of
 * renderer to the back-end. Each fixture owns both back-end and engine. The engine is given a bare
 * pointer to the back-end, so it is destroyed first. Counters on the back-end's canvas show when
 * drawing work was really done.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include "SdlTestContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TestPictures.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"
#include "platform/text/SpriteAssets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SdlBackend;
using SdlTest::Near;
using SdlTest::Picture;

// The fixed step handed to the off-screen back-end, so game time in these tests doesn't depend on
// how fast the machine is.
constexpr double FRAME = 1.0 / 30.0;

class OffscreenBackend : public SdlTest::TestContent {
protected:
    void SetUp() override {
        TestContent::SetUp();
        backend = SdlBackend::Offscreen(SdlBackend::PORTRAIT_SIZE, FRAME);
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<Platform::Engine>(backend.get());
    }
    void TearDown() override {
        // The engine goes while its back-end still exists; the back-end itself is destroyed later,
        // with the fixture.
        engine.reset();
        TestContent::TearDown();
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Platform::Engine> engine;
};

// 540 x 960 with an orthographic size of 5: 96 pixels to the unit, the origin at (270, 480).
TEST_F(OffscreenBackend, PresentDrawsTheScene) {
    Platform::Object& cameraObject = Platform::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Platform::Camera>().backgroundColor = {0, 0, 1, 1};
    auto& sprite = Platform::CreateObject("Block").AddComponent<Platform::SpriteRenderer>();
    sprite.color = {1, 0, 0, 1};
    engine->Run(2);
    const Picture picture(*backend, Temp() / "scene.png");
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    EXPECT_TRUE(Near(picture.At(270, 480), {255, 0, 0, 255}));
    // The block is one unit, 96 pixels, about the centre: x from 222 to 318 and y from 432 to 528.
    // This point is 8 pixels inside its corner, and (270, 560) lies 32 below its bottom edge.
    EXPECT_TRUE(Near(picture.At(230, 440), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(picture.At(270, 560), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(picture.At(10, 10), {0, 0, 255, 255}));
}

// A label 60 high at (100, 100): its inline sprite is a square one line high at its left. The set
// gives "gem" one green picture; a name the set lacks draws nothing at all.
TEST_F(OffscreenBackend, ALabelDrawsItsInlineSpritesFromItsSpriteSet) {
    SdlTest::TestContent::WriteArt("green_gem", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
        <rect width="16" height="16" fill="#00ff00"/></svg>)");
    // The set maps a sprite name to a list of art names, and index=0 in the label's text picks the
    // first.
    Platform::SpriteAssets::Register({"Gems", {{"gem", {"green_gem"}}}});
    Platform::Object& cameraObject = Platform::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Platform::Camera>().backgroundColor = {0, 0, 1, 1};
    Platform::Object& canvas = Platform::CreateObject("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    const auto addLabel = [&canvas](const char* text, float top) {
        Platform::Object& object = Platform::CreateObject("Label", &canvas);
        auto& rect = Platform::RectTransform::Of(object);
        // With anchors and pivot all in the top left corner, the position is that of the label's
        // own top left corner. Up is positive here, hence the minus on top.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.anchoredPosition = {100, -top};
        rect.sizeDelta = {300, 100};
        auto& label = object.AddComponent<Platform::Label>();
        label.fontSize = 50;
        label.spriteAsset = "Gems";
        label.text = text;
        return &label;
    };
    addLabel(R"(<sprite="gem" index=0>)", 100);
    addLabel(R"(<sprite="ruby" index=0>)", 400);
    engine->Run(2);
    const Picture picture(*backend, Temp() / "sprites.png");
    ASSERT_TRUE(picture.Loaded());
    // The square's side is measured with the font the labels use, not written down, so the test
    // holds if the font's metrics change. If the line were 60 high, the points would be (130, 130)
    // inside the gem and (164, 130) just right of it.
    const float line = Platform::Label::Fonts().LineHeight({50, false, false, Platform::FontFamily::Sans});
    const int middle = static_cast<int>(line / 2);
    EXPECT_TRUE(Near(picture.At(100 + middle, 100 + middle), {0, 255, 0, 255})) << "the gem's pixels";
    EXPECT_TRUE(Near(picture.At(100 + static_cast<int>(line) + 4, 100 + middle), {0, 0, 255, 255})) << "and no wider";
    EXPECT_TRUE(Near(picture.At(100 + middle, 400 + middle), {0, 0, 255, 255})) << "no ruby in the set";
    // The registered sets are shared by the whole program, so they would otherwise still be there
    // for the next test.
    Platform::SpriteAssets::Clear();
}

TEST_F(OffscreenBackend, FramesAreDrawnOnlyForAScreenshot) {
    SdlTest::TestContent::WriteArt("block",
                                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    Platform::CreateObject("Main Camera").AddComponent<Platform::Camera>();
    Platform::CreateObject("Block").AddComponent<Platform::SpriteRenderer>().sprite = "block";
    // Five frames run without touching the art; saving the screenshot then draws the latest one,
    // which rasterises the block once.
    engine->Run(5);
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 0u);
    ASSERT_TRUE(backend->SaveScreenshot(Temp() / "shot.png"));
    EXPECT_EQ(backend->Canvas().SpriteRasterisations(), 1u);
}

TEST_F(OffscreenBackend, FramesLastTheFixedTimeAndQueuedInputArrives) {
    // Queued before the first frame, and no release follows, so the touch is still down after
    // three.
    backend->Queue(
        Platform::RawInputEvent{Platform::RawInputEvent::Kind::PointerDown, 0, {100, 200}, {}, {}});
    engine->Run(3);
    // Three steps of a thirtieth make 0.1 seconds exactly as counted, however long the run took.
    EXPECT_DOUBLE_EQ(engine->GetClock().unscaledTime, 3 * FRAME);
    const Platform::Touch* touch = engine->GetInput().FindTouch(0);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->position, (Platform::Vector2{100, 200}));
}

TEST_F(OffscreenBackend, ScreenshotsMakeTheirFolders) {
    engine->Run(1);
    // None of the three folders exists yet.
    const auto file = Temp() / "pictures" / "of" / "the" / "game.png";
    ASSERT_TRUE(backend->SaveScreenshot(file));
    EXPECT_TRUE(Picture(*backend, file).Loaded());
}

TEST_F(OffscreenBackend, AScreenshotThatCannotBeWrittenSaysWhy) {
    // A plain file holds the name the folder would need, so the folder can't be made.
    ASSERT_TRUE(Platform::Files::WriteAtomic(Temp() / "taken", "a file, not a folder"));
    engine->Run(1);
    // Captured only from here, so the error found below comes from the screenshot and not from the
    // frame before it.
    LogCapture log;
    EXPECT_FALSE(backend->SaveScreenshot(Temp() / "taken" / "game.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "taken"));
}


// The window back-end on SDL's own off-screen video driver, chosen on purpose as a player with no
// monitor cannot: the same event pump, translation and window screenshots as on a desktop.
class WindowBackend : public SdlTest::TestContent {
protected:
    // SDL reads these hints when it starts video and audio and when it creates a renderer, so they
    // must all be set before the window opens. The renderer is chosen in a virtual step of its
    // own, so a derived fixture can change just that.
    void SetUp() override {
        TestContent::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ChooseTheRenderer();
        backend = SdlBackend::OpenWindow();
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<Platform::Engine>(backend.get());
    }
    // Engine, then window, then hints: the reverse of SetUp. The framebuffer hint is reset as well
    // although SetUp doesn't set it, so that no value of it carries over into the next test.
    void TearDown() override {
        engine.reset();
        backend.reset();
        for (const char* hint : {SDL_HINT_VIDEODRIVER, SDL_HINT_RENDER_DRIVER, SDL_HINT_AUDIODRIVER,
                                 SDL_HINT_FRAMEBUFFER_ACCELERATION}) {
            SDL_ResetHint(hint);
        }
        TestContent::TearDown();
    }
    // Named as a player can name it, so the test draws alike on machines with and without a GPU.
    virtual void ChooseTheRenderer() { SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software"); }

    // SDL copies the event into its queue, so a local one will do. It returns 1 when queued, 0
    // when filtered out and a negative number on error. A failed assertion leaves only this
    // helper, and the calling test goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // A 20-pixel square of `square` in the top left corner, on `clear`, presented and read back.
    Picture ShowSquare(Platform::Color square, Platform::Color clear) {
        // Hands the list straight to the back-end, so no scene or camera has a part in the
        // picture.
        Platform::DrawList list;
        list.clearColor = clear;
        list.Add(Platform::QuadCommand{"", {0, 0, 20, 20}, 0, square, false, false});
        backend->PresentList(list);
        return Picture(*backend, Temp() / "window.png");
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Platform::Engine> engine;
};

TEST_F(WindowBackend, SdlEventsReachTheEngine) {
    SDL_Event press{};
    // In order: type, timestamp, window, mouse, button, state, clicks, padding, x and y. The left
    // button arrives as touch 0.
    press.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 100, 200};
    Push(press);
    engine->Step();
    const Platform::Touch* touch = engine->GetInput().FindTouch(0);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->position, (Platform::Vector2{100, 200}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    engine->Step();
    EXPECT_TRUE(engine->QuitAccepted());
}

TEST_F(WindowBackend, ScreenshotsShowTheLastFrameAtFullResolution) {
    const Picture picture = ShowSquare({1, 0, 0, 1}, {0, 1, 0, 1});
    ASSERT_TRUE(picture.Loaded());
    // The screen size is in the units the game lays out in; the display scale turns it into real
    // pixels, so a sharp display must give a larger picture.
    EXPECT_EQ(float(picture.Width()), backend->ScreenSize().x * backend->DisplayScale());
    EXPECT_EQ(float(picture.Height()), backend->ScreenSize().y * backend->DisplayScale());
    EXPECT_TRUE(Near(picture.At(5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(picture.At(picture.Width() - 5, picture.Height() - 5), {0, 255, 0, 255}));
}

// The window draws a frame only when it differs from the one on screen; new pixels under a name the
// frame already shows make it differ too.
TEST_F(WindowBackend, APictureReplacedUnderItsNameIsDrawnAgain) {
    std::string error;
    // Held in a variable so that the texture stays alive while frames show it.
    std::optional<Platform::RuntimeTexture> texture =
        Platform::TextureFromBytes("remote:1", TestPictures::QUAD_PNG, 4096, error);
    ASSERT_TRUE(texture) << error;
    UiTest::ImageOnItsOwnCanvas("remote:1", {0, 0}, {40, 40});
    engine->Run(2);
    ASSERT_EQ(backend->Canvas().PictureUploads(), 1u);
    engine->Run(2);
    ASSERT_EQ(backend->Canvas().PictureUploads(), 1u) << "a still frame is drawn once";

    // The image on the canvas still asks for the same name at the same place. Only the pixels
    // behind the name are new, so a comparison of draw commands alone would miss the change.
    std::optional<Platform::RuntimeTexture> replaced =
        Platform::TextureFromBytes("remote:1", TestPictures::HALVES_JPEG, 4096, error);
    ASSERT_TRUE(replaced) << error;
    engine->Run(1);
    EXPECT_EQ(backend->Canvas().PictureUploads(), 2u);
}

// Told that OpenGL may only run on the processor, the window is drawn by SDL's software renderer
// straight into its own pixels, made at once, and shows what it is given.
class WindowWithoutGpu : public WindowBackend {
protected:
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        const char* previous = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        previousSwitch = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // The variable has to be set by now, because the base opens the window.
        WindowBackend::SetUp();
    }
    void TearDown() override {
        // The window is closed before the variable goes back. One that was absent is removed
        // again, not left empty, as a program can tell the two apart.
        WindowBackend::TearDown();
        previousSwitch ? ::setenv("LIBGL_ALWAYS_SOFTWARE", previousSwitch->c_str(), 1)
                       : ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    // Sets no hint, so the back-end has to settle on the software renderer by itself.
    void ChooseTheRenderer() override {}

    // A member, so it is already listening when SetUp opens the window and the renderer is
    // announced.
    LogCapture log{false};
    std::optional<std::string> previousSwitch;
};

// SDL numbers windows from 1 each time its video starts; the back-end's is the only one open.
SDL_Window* TheOpenWindow() {
    // Takes the first number that belongs to a window and gives null if none below 1000 does.
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(WindowWithoutGpu, IsDrawnBySdlsSoftwareRendererAndShowsItsFrame) {
    EXPECT_TRUE(log.Contains(LogLevel::Info, "software renderer draws the window"));
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(TheOpenWindow()), &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, "software");
    // Yellow on blue would show red and blue swapped in the window's pixels: the square would turn
    // cyan and the rest red.
    const Picture picture = ShowSquare({1, 1, 0, 1}, {0, 0, 1, 1});
    ASSERT_TRUE(picture.Loaded());
    EXPECT_TRUE(Near(picture.At(5, 5), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(picture.At(picture.Width() - 5, picture.Height() - 5), {0, 0, 255, 255}));
}

} // namespace
