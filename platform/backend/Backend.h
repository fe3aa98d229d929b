#pragma once
// Backend: what a back-end (headless, SDL window, off-screen) supplies to the engine each frame.
// Events queued here (by the automation driver or a test) reach the engine in the next poll, on the
// same path as the back-end's own events.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RuntimeTextures.h"
#include "platform/text/FontMetrics.h"

namespace Platform {

class Engine;

struct AppPauseEvent {
    bool paused;
};
struct AppFocusEvent {
    bool focused;
};
struct AppQuitRequest {};
// The screen's new size in pixels, which ScreenSize() already reports when the event arrives.
struct AppResizeEvent {
    Vector2 size;
};
using BackendEvent = std::variant<RawInputEvent, AppPauseEvent, AppFocusEvent, AppQuitRequest, AppResizeEvent>;

class Backend {
public:
    virtual ~Backend() = default;

    void Queue(BackendEvent event) { queued.push_back(std::move(event)); }

    // Collects this frame's events and hands them to the engine.
    virtual void PollEvents(Engine& engine) = 0;
    // Real seconds since the previous frame.
    virtual double NextFrameDelta() = 0;
    // Draws the finished frame.
    virtual void Present(Engine& engine) = 0;
    // Screen size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    // Writes the last presented frame as a PNG; false (with a logged reason) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Where saves and preferences live when no --data-dir is given; empty for the XDG data folder.
    virtual std::filesystem::path DefaultDataDirectory() const { return {}; }
    virtual const IFontMetrics& Fonts() const = 0;
    virtual IAudioDevice& Audio() = 0;
    // Physical pixels per logical pixel (2 on a high-density phone screen); art is rasterised at it.
    virtual float DisplayScale() const { return 1; }
    // The part of the screen not covered by notches and rounded corners: the whole screen less the
    // insets given (desktop SDL reports none, so a tall phone's are given on the command line).
    virtual PixelRect SafeArea() const {
        const Vector2 size = ScreenSize();
        return {safeInsets.left, safeInsets.top, size.x - safeInsets.left - safeInsets.right,
                size.y - safeInsets.top - safeInsets.bottom};
    }
    struct Insets {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };
    void SetSafeAreaInsets(Insets insets) { safeInsets = insets; }
    // Hands a web address to the system browser; false when there is none (headless runs).
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
    // Whether a window has put a frame on screen yet (never, for back-ends without one).
    virtual bool HasShownAFrame() const { return false; }
    // Why the back-end could not go on (a window that can never draw), once it has ended the run.
    virtual std::optional<std::string> FatalProblem() const { return std::nullopt; }
    // Shows or hides the on-screen keyboard; typed text arrives as input events.
    virtual void SetTextInputActive(bool /*active*/) {}
    // The pixels of a PNG or JPEG file's bytes, or none with the reason: a broken or cut-short file
    // is refused, and so is one larger than `maxSide` pixels a side.
    virtual std::optional<PixelImage> DecodeImage(const std::vector<unsigned char>& bytes, int maxSide,
                                                  std::string& error) const;
    // Pictures made at run time, drawn by name like art.
    RuntimeTextures& Textures() { return textures; }
    const RuntimeTextures& Textures() const { return textures; }

protected:
    // Delivers the queued events to the engine; back-ends call it from PollEvents.
    void DeliverQueued(Engine& engine);

private:
    std::vector<BackendEvent> queued;
    Insets safeInsets;
    RuntimeTextures textures;
};

} // namespace Platform
