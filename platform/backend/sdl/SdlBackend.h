#pragma once
// The SDL back-end: the game in a resizable, high-density window with touch, mouse, keyboard and
// sound, or drawn off-screen by the software renderer (no display, no sound device, a fixed frame
// time) for screenshots. Its folder owns everything that speaks to SDL and its companion libraries:
// event translation, the canvas that draws the frame's list, fonts, art and the mixer.

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/IdlePacing.h"
#include "platform/backend/sdl/SdlCanvas.h"
#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/backend/sdl/SdlHandles.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class SdlBackend final : public Backend {
    // What the two modes make differently. Held first, so it outlives everything drawn with it.
    struct Parts {
        SdlSubsystems video;
        WindowPtr window;   // none off-screen
        SurfacePtr surface; // the off-screen frame
        std::unique_ptr<IAudioDevice> audio; // none: the device is opened once the renderer is on its way
        std::optional<double> fixedDelta; // off-screen
        std::optional<RasterCache> artOnDisk; // a window's, kept for the next run
        // Drawn by the graphics processor: its renderer takes long to make, so it is made beside the
        // boot and warmed up there. The processor's own renderers are made at once.
        bool onGpu = false;
    };
    // The renderer and the canvas that draws with it, made together. No renderer: `problem` says why.
    struct Drawing {
        RendererPtr renderer;
        std::unique_ptr<SdlCanvas> canvas;
        bool vsync = false;
        std::string problem;
    };
    using MakeRenderer = std::function<RendererPtr()>;

public:
    static constexpr Vector2 PORTRAIT_SIZE{540, 960};

    // A window of `size` logical pixels (smaller when the screen is), with sound when there is a
    // device. None, with the reason logged, when no display can show it.
    static std::unique_ptr<SdlBackend> OpenWindow(Vector2 size = PORTRAIT_SIZE);
    // Draws into memory with the software renderer, only when a screenshot is taken: every frame
    // lasts `frameDelta`, so runs repeat exactly. None (logged) only when SDL cannot make the renderer.
    static std::unique_ptr<SdlBackend> Offscreen(Vector2 size, double frameDelta);

    // A GPU renderer is made on a thread of its own while the game starts up, and its shaders are
    // compiled there by a first hidden drawing; a software one (off-screen, or a window on a machine
    // with no graphics device) is made at once.
    SdlBackend(Parts parts, const MakeRenderer& makeRenderer);

    void PollEvents(Engine& engine) override;
    double NextFrameDelta() override;
    void Present(Engine& engine) override;
    Vector2 ScreenSize() const override { return screenSize; }
    // The last presented frame, at the display's physical resolution.
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool OpenUrl(const std::string& url) override;
    std::filesystem::path DefaultDataDirectory() const override;
    const IFontMetrics& Fonts() const override { return fonts; }
    IAudioDevice& Audio() override { return *audio; }
    float DisplayScale() const override { return fonts.DisplayScale(); }
    void SetTextInputActive(bool active) override;
    bool HasShownAFrame() const override { return shown; }
    std::optional<std::string> FatalProblem() const override { return fatalProblem; }
    // Through SDL_image, which reads what it reads for art.
    std::optional<PixelImage> DecodeImage(const std::vector<unsigned char>& bytes, int maxSide,
                                          std::string& error) const override;

    // Presents a list as a frame would, without the scene; SaveScreenshot then writes it.
    void PresentList(DrawList list);
    // Waits for the window's renderer when it is still on its way.
    SdlCanvas& Canvas() { return *Draw().canvas; }

private:
    Drawing MakeDrawing(const MakeRenderer& makeRenderer) const;
    // The drawing parts, once the thread making them is done; its GL context then moves to this one.
    Drawing& Draw();
    // Keeps the drawing parts once made; a window with none can never show a frame, and says so.
    void Keep(Drawing made);
    void UpdateWindowMetrics();
    void Show();
    // Sleeps on the event queue as long as the idle pacing allows, then takes every waiting event.
    void TakeWindowEvents();
    void Take(const SDL_Event& event);
    double Now() const;

    Parts parts;
    SdlFontMetrics fonts;
    std::filesystem::path artFolder;
    std::future<Drawing> drawingOnTheWay;
    Drawing drawing;
    std::unique_ptr<IAudioDevice> audio;
    SdlEventTranslator translator;
    FramePacer pacer;
    Vector2 screenSize;
    DrawList lastFrame;
    DrawList nextFrame;
    std::uint64_t drawnPictureChanges = 0; // a picture replaced under its name changes the frame too
    IdlePacing idle;
    bool mustDraw = true; // the window was shown, resized or uncovered: the last frame is gone
    std::optional<std::string> fatalProblem;
    bool shown = false;   // the window opens hidden and shows with the first frame that has content
};

} // namespace Platform
