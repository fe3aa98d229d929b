/*
 * Answers questions about the display from the current engine and its back-end. Without a back-end
 * the whole screen counts as safe and the display scale is 1, so callers need no check of their
 * own.
 */
#include "platform/ui/DisplayInfo.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"

namespace Platform {
namespace {

// Bare tests run without an engine or a back-end; they see the reference phone screen.
constexpr Vector2 DEFAULT_SCREEN{540, 960};

const Backend* CurrentBackend() {
    return Engine::HasCurrent() ? Engine::Current().GetBackend() : nullptr;
}

} // namespace

Vector2 DisplayInfo::ScreenSize() {
    return Engine::HasCurrent() ? Engine::Current().ScreenSize() : DEFAULT_SCREEN;
}

ScreenOrientation DisplayInfo::Orientation() {
    const Vector2 size = ScreenSize();
    return size.x > size.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

PixelRect DisplayInfo::SafeArea() {
    const Backend* backend = CurrentBackend();
    const Vector2 size = ScreenSize();
    return backend ? backend->SafeArea() : PixelRect{0, 0, size.x, size.y};
}

PixelRect DisplayInfo::SafeAreaFromBottom() {
    const PixelRect area = SafeArea();
    // Turns the top-down y into the gap below the area: on a screen 960 high, an area at y 50 and
    // 890 high gives 960 - 50 - 890 = 20.
    return {area.x, ScreenSize().y - area.y - area.height, area.width, area.height};
}

float DisplayInfo::DisplayScale() {
    const Backend* backend = CurrentBackend();
    return backend ? backend->DisplayScale() : 1;
}

} // namespace Platform
