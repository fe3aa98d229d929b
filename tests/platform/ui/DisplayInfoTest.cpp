/*
 * Checks that screen size, orientation, safe area and display scale come from the engine's back
 * end, and which defaults apply when there is none. The queries are static, so each test
 * constructs an engine first and then asks without passing it along. The fake back end derives its
 * safe area from a size that a test can change.
 */
#include "platform/ui/DisplayInfo.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/text/ApproximateFontMetrics.h"

#include <gtest/gtest.h>

namespace {

using Platform::PixelRect;
using Platform::ScreenOrientation;

// A phone with a notch: 100 pixels lost at the top, 40 at the bottom.
class NotchedBackend final : public Platform::Backend {
public:
    void PollEvents(Platform::Engine& engine) override { DeliverQueued(engine); }
    double NextFrameDelta() override { return 1.0 / 60; }
    void Present(Platform::Engine&) override {}
    Platform::Vector2 ScreenSize() const override { return size; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    const Platform::IFontMetrics& Fonts() const override { return fonts; }
    Platform::IAudioDevice& Audio() override { return audio; }
    float DisplayScale() const override { return 3; }
    PixelRect SafeArea() const override { return {0, 100, size.x, size.y - 140}; }

    // Public so that a test can turn the phone; ScreenSize and SafeArea both follow it.
    Platform::Vector2 size{1080, 2200};

private:
    Platform::ApproximateFontMetrics fonts;
    Platform::NullAudioDevice audio;
};

TEST(UiDisplayInfo, ReportsTheBackEndsScreenAndSafeArea) {
    NotchedBackend backend;
    Platform::Engine engine(&backend);
    EXPECT_EQ(Platform::DisplayInfo::ScreenSize(), (Platform::Vector2{1080, 2200}));
    EXPECT_EQ(Platform::DisplayInfo::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Platform::DisplayInfo::SafeArea(), (PixelRect{0, 100, 1080, 2060}));
    // 2200 - 100 - 2060 leaves 40 pixels under the safe area, and that becomes y when counting
    // from the bottom.
    EXPECT_EQ(Platform::DisplayInfo::SafeAreaFromBottom(), (PixelRect{0, 40, 1080, 2060}))
        << "counted from the bottom, the bottom inset comes first";
    EXPECT_EQ(Platform::DisplayInfo::DisplayScale(), 3);

    // No frame is stepped after the change, so the orientation has to follow the current size at
    // the moment of the call.
    backend.size = {2200, 1080};
    EXPECT_EQ(Platform::DisplayInfo::Orientation(), ScreenOrientation::Landscape);
}

TEST(UiDisplayInfo, WithoutABackEndTheWholeReferenceScreenIsSafe) {
    Platform::Engine engine;
    EXPECT_EQ(Platform::DisplayInfo::SafeArea(), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(Platform::DisplayInfo::DisplayScale(), 1);
}

} // namespace
