#pragma once
// The headless back-end: no window and no sound device. Every frame lasts the same fixed time, and
// real time advances with the simulated frames, so a run is repeatable.

#include "platform/backend/Backend.h"
#include "platform/text/ApproximateFontMetrics.h"

namespace Platform {

class HeadlessBackend final : public Backend {
public:
    static constexpr double DEFAULT_FRAME_DELTA = 1.0 / 60.0;

    explicit HeadlessBackend(double frameDelta = DEFAULT_FRAME_DELTA, Vector2 screenSize = {540, 960})
        : frameDelta(frameDelta), screenSize(screenSize) {}

    void PollEvents(Engine& engine) override { DeliverQueued(engine); }
    double NextFrameDelta() override { return frameDelta; }
    void Present(Engine&) override {}
    Vector2 ScreenSize() const override { return screenSize; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    const IFontMetrics& Fonts() const override { return fonts; }
    IAudioDevice& Audio() override { return audio; }
    std::optional<PixelImage> DecodeImage(const std::vector<unsigned char>& bytes, int maxSide,
                                          std::string& error) const override;

    // The size a run starts with.
    void SetScreenSize(Vector2 size) { screenSize = size; }
    // As a phone turned or a window dragged larger: the new size, and the event of it next frame.
    void Resize(Vector2 size) {
        screenSize = size;
        Queue(AppResizeEvent{size});
    }

private:
    double frameDelta;
    Vector2 screenSize;
    ApproximateFontMetrics fonts;
    NullAudioDevice audio;
};

} // namespace Platform
