#pragma once
// SpriteRenderer: shows a piece of art as a quad in the world, sized in world units and placed by its
// object's position, rotation and scale.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/WorldRect.h"

#include <string>

namespace Platform {

class SpriteRenderer : public Component, public IDrawable {
public:
    std::string sprite; // art name: "door_up" is content/art/door_up.svg; empty draws a solid colour
    Vector2 size{1, 1}; // world units before the object's scale
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vector2 pivot{0.5f, 0.5f}; // the point of the quad on the object's position; (0, 0) is bottom left

    // The way builders give an object its art.
    static SpriteRenderer& AddTo(Object& object, std::string sprite, Vector2 size, int sortingOrder);

    DrawLayer Layer() const override { return DrawLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    // Nothing without a camera. A negative scale mirrors the quad about its pivot.
    void Draw(DrawContext& context) const override;

    WorldRect Bounds() const;

private:
    // The quad's centre in the object's own frame.
    Vector2 LocalCentre() const;
};

} // namespace Platform
