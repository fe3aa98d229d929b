#pragma once
// The interface canvas, and the map of this module. Under a canvas, objects are rectangles
// (RectTransform) placed by anchors or by layout groups and fitters (Layout), drawn on the canvas
// layer (Image, Label), faded and switched off in groups (CanvasGroup), clipped (RectMask), scrolled
// (ScrollRect) and pressed (Button, Slider) through the pointer notifications an EventSystem sends.
// The CanvasScaler on a root canvas decides how canvas units become screen pixels.

#include "platform/core/Component.h"
#include "platform/ui/Layout.h"

namespace Platform {

class Canvas final : public Component {
public:
    // Canvases draw in this order, lowest first; what lies under one canvas draws in hierarchy order.
    // A nested canvas orders what lies under it by its own value.
    int sortingOrder = 0;

    Canvas() { JoinRegistry(ComponentListId::Canvases); }

    // A canvas fills its parent, and the screen when it is the root.
    void Awake() override;
    // Lays out everything under a root canvas once a frame, after the game's updates and tweens.
    void LateUpdate() override;

    bool IsRoot() const;
    const Canvas& Root() const;
    // Screen pixels per canvas unit: the root canvas's scaler, 1 without one.
    float ScaleFactor() const;

    // The nearest canvas from the object up; none outside every canvas.
    static Canvas* Of(const Object& object);
    static float ScaleFactorOf(const Object& object);

private:
    LayoutOrder layout;
};

} // namespace Platform
