#pragma once
// IDrawable: a component that shows something. The renderer visits every active, enabled drawable in
// hierarchy order and sorts them by layer, then sorting order, then hierarchy order.

#include "platform/render/DrawList.h"

namespace Platform {

class Camera;
class IFontMetrics;

enum class DrawLayer { World = 0, Canvas = 1 };

struct DrawContext {
    const Camera* camera = nullptr; // the main camera; none when the scene has none
    Vector2 screenSize;
    const IFontMetrics* fonts = nullptr;
    DrawList* list = nullptr;
};

class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual DrawLayer Layer() const = 0;
    virtual int SortingOrder() const { return 0; }
    virtual void Draw(DrawContext& context) const = 0;
};

} // namespace Platform
