#pragma once
// MapViewFrame: where the map view's camera stands and how far it zooms out, so that the whole grid
// of rooms shows, centred in the part of the screen the gameplay screen leaves free between its bars.

#include "platform/core/Math.h"
#include "platform/render/WorldRect.h"
#include "platform/ui/ScreenRect.h"

struct MapViewFrame {
    // A share of the free area's shorter side kept clear around the grid, so no room touches a bar.
    static constexpr float MARGIN_SHARE = 0.03f;

    // World; the camera's place.
    Platform::Vector2 cameraPosition;
    float orthographicSize = 0;
    // World; the camera's place less the point shown at the free area's centre (the free area need
    // not be centred on the screen).
    Platform::Vector2 offset;

    // `freeArea` in screen pixels, origin top left; an empty one counts as the whole screen. The zoom
    // never comes closer than `closestSize`.
    static MapViewFrame Fit(const Platform::WorldRect& grid, Platform::Vector2 screenSize,
                            Platform::ScreenRect freeArea, float closestSize);
};
