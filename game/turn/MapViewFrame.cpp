/*
 * Finds the zoom first, as the orthographic size at which the grid fits the free area less its
 * margin, and then the shift that puts the grid's centre on the free area's centre instead of the
 * screen's.
 */
#include "game/turn/MapViewFrame.h"

#include <algorithm>

namespace {

using Platform::ScreenRect;
using Platform::Vector2;

bool IsEmpty(const ScreenRect& area) {
    return area.max.x <= area.min.x || area.max.y <= area.min.y;
}

ScreenRect Inset(const ScreenRect& area, float margin) {
    return {area.min + Vector2{margin, margin}, area.max - Vector2{margin, margin}};
}

} // namespace

MapViewFrame MapViewFrame::Fit(const Platform::WorldRect& grid, Vector2 screenSize, ScreenRect freeArea,
                               float closestSize) {
    if (IsEmpty(freeArea)) {
        freeArea = {{0, 0}, screenSize};
    }
    const Vector2 freeSize = freeArea.max - freeArea.min;
    const ScreenRect usable = Inset(freeArea, std::min(freeSize.x, freeSize.y) * MARGIN_SHARE);
    const Vector2 usableSize = usable.max - usable.min;
    const Vector2 gridSize = grid.Size();
    float size = closestSize;
    if (gridSize.x > 0 && gridSize.y > 0) {
        const float pixelsPerUnit = std::min(usableSize.x / gridSize.x, usableSize.y / gridSize.y);
        // The size is half the world height the screen shows: 1080 pixels at 54 per unit give 1080
        // / 108 = 10.
        size = std::max(closestSize, screenSize.y / (2 * pixelsPerUnit));
    }
    // Worked out again because closestSize may have won over the fit, and the offset needs the
    // scale really shown.
    const float pixelsPerUnit = screenSize.y / (2 * size);
    // Screen y points down, world y up.
    const Vector2 fromScreenCentre = freeArea.Centre() - screenSize * 0.5f;
    // A free area centred 100 pixels right of the screen's centre, at 50 pixels per unit, moves
    // the camera 2 units left.
    const Vector2 offset{-fromScreenCentre.x / pixelsPerUnit, fromScreenCentre.y / pixelsPerUnit};
    return {grid.Centre() + offset, size, offset};
}
