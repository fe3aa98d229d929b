#pragma once
// The display as the interface sees it: size, orientation and the safe area the back-end reports
// (the part of the screen no notch, rounded corner or system bar covers).

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace Platform {

enum class ScreenOrientation { Portrait, Landscape };

class DisplayInfo {
public:
    static Vector2 ScreenSize();
    // Landscape only when wider than tall; a square screen counts as the phone's usual portrait.
    static ScreenOrientation Orientation();
    // Screen pixels, origin top left, y down.
    static PixelRect SafeArea();
    // The same area with y measured up from the bottom edge, the way canvas anchors count.
    static PixelRect SafeAreaFromBottom();
    static float DisplayScale();
};

} // namespace Platform
