#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <SDL_image.h>
#include <algorithm>
#include <string_view>

namespace Platform {
namespace {

// A window may take up this share of the usable screen at most.
constexpr float LARGEST_SCREEN_SHARE = 0.9f;

void SetHints() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // art drawn a little off its size stays smooth
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // Back reaches the game as a key, not the system
}

// SDL falls back on drivers that show nothing when there is no display; unless someone chose one on
// purpose, that is no display at all.
bool ShowsOnScreen() {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (chosen && *chosen) || (driver != "offscreen" && driver != "dummy");
}

// Keeps the window's shape but lets it fit on a small screen, taskbar and all.
SDL_Point FitToDisplay(Vector2 size) {
    SDL_Rect usable{};
    float fit = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        fit = std::min({1.0f, LARGEST_SCREEN_SHARE * float(usable.w) / size.x,
                        LARGEST_SCREEN_SHARE * float(usable.h) / size.y});
    }
    return {std::max(1, int(size.x * fit)), std::max(1, int(size.y * fit))};
}

std::unique_ptr<IAudioDevice> OpenAudio() {
    std::unique_ptr<IAudioDevice> device = SdlAudioDevice::Open(Resources::ContentRoot() / "sound");
    return device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

RendererPtr MakeWindowRenderer(SDL_Window& window, WindowRenderer choice) {
    if (choice == WindowRenderer::Software) {
        if (RendererPtr software{SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE)}) {
            return software;
        }
        // A video driver that keeps no window pixels of its own (Wayland's) can only show GL's.
        Log::Info(std::string("SDL's software renderer cannot draw this window (") + SDL_GetError() +
                  "); OpenGL draws it");
    }
    RendererPtr renderer(
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    return renderer ? std::move(renderer)
                    : RendererPtr(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
}

bool HasVsync(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && PresentsAtTheDisplaysPace(info.flags);
}

std::unique_ptr<SdlBackend> Refuse(std::string_view what) {
    Log::Error(std::string(what) + ": " + SDL_GetError());
    return nullptr;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(Vector2 size) {
    SetHints();
    auto video = SdlSubsystems::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video) {
        return Refuse("No display to open the game's window on");
    }
    if (!ShowsOnScreen()) {
        Log::Error(std::string("No display to open the game's window on: SDL found only its '") +
                   SDL_GetCurrentVideoDriver() + "' video driver");
        return nullptr;
    }
    const SDL_Point fitted = FitToDisplay(size);
    WindowPtr window(SDL_CreateWindow("Gloomhall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fitted.x,
                                      fitted.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                          SDL_WINDOW_HIDDEN)); // shown with its first content
    if (!window) {
        return Refuse("The game's window could not be made");
    }
    SDL_StopTextInput(); // SDL starts it on desktops; phones would show their keyboard over the game
    const WindowRenderer choice = ChooseWindowRenderer(GraphicsFacts::OfThisMachine());
    if (choice == WindowRenderer::Software) {
        // Else SDL would hand the window's pixels to a GL texture, and load the GL driver after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Log::Info("No graphics device for OpenGL here: SDL's software renderer draws the window");
    }
    SDL_Window* made = window.get();
    return std::make_unique<SdlBackend>(
        Parts{std::move(*video), std::move(window), nullptr, nullptr, std::nullopt,
              RasterCache(RasterCache::UserFolder()), choice == WindowRenderer::Accelerated},
        [made, choice] { return MakeWindowRenderer(*made, choice); });
}

std::unique_ptr<SdlBackend> SdlBackend::Offscreen(Vector2 size, double frameDelta) {
    SetHints();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, int(size.x)), std::max(1, int(size.y)),
                                                      32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return Refuse("No memory for an off-screen frame");
    }
    SDL_Surface* frame = surface.get();
    auto backend = std::make_unique<SdlBackend>(
        Parts{{}, nullptr, std::move(surface), std::make_unique<NullAudioDevice>(), frameDelta, std::nullopt,
              false},
        [frame] { return RendererPtr(SDL_CreateSoftwareRenderer(frame)); });
    if (!backend->Draw().renderer) {
        Log::Error("No software renderer for an off-screen frame: " + backend->Draw().problem);
        return nullptr;
    }
    return backend;
}

SdlBackend::SdlBackend(Parts made, const MakeRenderer& makeRenderer)
    : parts(std::move(made)), fonts(Resources::ContentRoot() / "fonts"), artFolder(Resources::ContentRoot() / "art"),
      audio(std::move(parts.audio)), pacer(false),
      screenSize(parts.surface ? Vector2{float(parts.surface->w), float(parts.surface->h)} : Vector2{}) {
    UpdateWindowMetrics();
    if (parts.onGpu) {
        drawingOnTheWay = std::async([this, makeRenderer] {
            Drawing made = MakeDrawing(makeRenderer);
            SDL_TLSCleanup(); // what SDL kept for this thread, which it did not start itself
            return made;
        });
    } else {
        Keep(MakeDrawing(makeRenderer));
    }
    if (!audio) {
        audio = OpenAudio(); // while the renderer is made: a sound server can take a while to answer
    }
}

SdlBackend::Drawing SdlBackend::MakeDrawing(const MakeRenderer& makeRenderer) const {
    Drawing made{makeRenderer(), nullptr, false, {}};
    if (!made.renderer) {
        made.problem = SDL_GetError(); // SDL keeps its errors per thread
        return made;
    }
    made.vsync = HasVsync(*made.renderer);
    made.canvas = std::make_unique<SdlCanvas>(*made.renderer, fonts, artFolder, Textures());
    if (parts.artOnDisk) {
        made.canvas->KeepArtOnDisk(*parts.artOnDisk);
    }
    if (parts.onGpu) {
        made.canvas->WarmUp();
        SDL_GL_MakeCurrent(parts.window.get(), nullptr); // SDL makes the context current where it is used next
    }
    return made;
}

SdlBackend::Drawing& SdlBackend::Draw() {
    if (drawingOnTheWay.valid()) {
        Keep(drawingOnTheWay.get());
    }
    return drawing;
}

void SdlBackend::Keep(Drawing made) {
    drawing = std::move(made);
    if (!drawing.renderer && parts.window) {
        // A window that can never show a frame: the game quits as if it had been closed. Made once:
        // g++ 12 at -O3 takes a temporary moved into the queue for uninitialised.
        static const BackendEvent QUIT_REQUEST = AppQuitRequest{};
        fatalProblem = "the game's window has no renderer: " + drawing.problem;
        Log::Error(*fatalProblem);
        Queue(QUIT_REQUEST);
    }
    pacer = FramePacer(!parts.fixedDelta && !drawing.vsync);
}

// Not while the renderer is made: making it may remake the window for OpenGL.
void SdlBackend::UpdateWindowMetrics() {
    if (!parts.window || drawingOnTheWay.valid()) {
        return;
    }
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    SDL_GetWindowSize(parts.window.get(), &width, &height);
    SDL_GetWindowSizeInPixels(parts.window.get(), &pixelWidth, nullptr);
    if (width > 0 && height > 0) { // a minimised window may have no size; keep the last one
        screenSize = {float(width), float(height)};
        fonts.SetDisplayScale(pixelWidth > 0 ? float(pixelWidth) / float(width) : 1.0f);
    }
}

void SdlBackend::PollEvents(Engine& engine) {
    if (parts.window) {
        TakeWindowEvents();
        UpdateWindowMetrics();
    }
    DeliverQueued(engine);
}

double SdlBackend::Now() const { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void SdlBackend::TakeWindowEvents() {
    SDL_Event event;
    if (drawingOnTheWay.valid()) {
        // The display is the renderer's to talk to while it is made: SDL's own queue alone is read.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            Take(event);
        }
        return;
    }
    const double wait = idle.WaitBefore(Now());
    if (wait > 0 && SDL_WaitEventTimeout(&event, int(wait * 1000)) == 1) {
        Take(event);
    }
    while (SDL_PollEvent(&event)) {
        Take(event);
    }
}

void SdlBackend::Take(const SDL_Event& event) {
    idle.NoteInput(Now());
    if (event.type == SDL_WINDOWEVENT) {
        mustDraw = true;
    }
    if (auto translated = translator.Translate(event, screenSize)) {
        Queue(std::move(*translated));
    }
}

double SdlBackend::NextFrameDelta() {
    return parts.fixedDelta ? *parts.fixedDelta : pacer.NextDelta();
}

// A window draws only a frame that differs from the one on screen; a still screen costs a list.
void SdlBackend::Present(Engine& engine) {
    if (!parts.window) {
        Renderer::Build(engine, fonts, lastFrame);
        return;
    }
    Renderer::Build(engine, fonts, nextFrame);
    if (nextFrame.commands.empty() && !shown) {
        return; // a window that opens blank and fills a frame later looks broken
    }
    const bool picturesChanged = Textures().Changes() != drawnPictureChanges;
    drawnPictureChanges = Textures().Changes();
    const bool changed = mustDraw || picturesChanged || !(nextFrame == lastFrame);
    const double timeScale = engine.GetClock().timeScale;
    idle.NoteFrame(changed, Now(), engine.Routines().SecondsUntilFirstClockWait(timeScale));
    if (changed) {
        std::swap(lastFrame, nextFrame);
        mustDraw = false;
        const bool first = !shown;
        if (first) {
            shown = true;
            Draw(); // the display is the renderer's to talk to until it is made
            SDL_ShowWindow(parts.window.get());
        }
        Show();
        if (first) {
            Log::Info("The window shows its first frame");
        }
    }
    pacer.FinishFrame();
}

void SdlBackend::PresentList(DrawList list) {
    lastFrame = std::move(list);
    Show();
}

// Nobody sees an off-screen frame, so it is drawn only when a screenshot asks for it.
void SdlBackend::Show() {
    if (!parts.window) {
        return;
    }
    if (Drawing& drawn = Draw(); drawn.renderer) {
        drawn.canvas->Draw(lastFrame, DisplayScale());
        SDL_RenderPresent(drawn.renderer.get());
    }
}

bool SdlBackend::OpenUrl(const std::string& url) {
    // SDL starts the browser without a shell, so the address is never read as a command.
    return SDL_OpenURL(url.c_str()) == 0;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
    Drawing& drawn = Draw();
    if (!drawn.renderer) {
        Log::Error("No screenshot written to " + file.string() + ": there is no renderer");
        return false;
    }
    // A window's back buffer holds nothing reliable once shown, so the last frame is drawn again.
    drawn.canvas->Draw(lastFrame, DisplayScale());
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(drawn.renderer.get(), &width, &height);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    const bool read = shot && SDL_RenderReadPixels(drawn.renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                                   shot->pixels, shot->pitch) == 0;
    if (!read) {
        Log::Error("No screenshot written to " + file.string() +
                   ": the frame could not be read: " + SDL_GetError());
        return false;
    }
    if (file.has_parent_path() && !Files::CreateDirectories(file.parent_path())) {
        return false;
    }
    if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
        Log::Error("No screenshot written to " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<PixelImage> SdlBackend::DecodeImage(const std::vector<unsigned char>& bytes, int maxSide,
                                                  std::string& error) const {
    // The stream is closed by SDL_image, and a broken file yields no surface rather than a crash.
    const SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
    const SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        error = IMG_GetError();
        return std::nullopt;
    }
    std::optional<PixelImage> image = BlankPicture(rgba->w, rgba->h, maxSide, error);
    if (!image) {
        return std::nullopt;
    }
    const auto row = std::size_t(image->width) * 4;
    for (int y = 0; y < image->height; ++y) {
        const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
        std::copy(from, from + row, image->rgba.begin() + std::ptrdiff_t(std::size_t(y) * row));
    }
    return image;
}

std::filesystem::path SdlBackend::DefaultDataDirectory() const {
    const SdlTextPtr path(SDL_GetPrefPath("Vog", "Gloomhall"));
    return path ? std::filesystem::path(path.get()) : std::filesystem::path();
}

void SdlBackend::SetTextInputActive(bool active) {
    if (parts.window) {
        Draw(); // the display is the renderer's to talk to until it is made
        active ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

} // namespace Platform
