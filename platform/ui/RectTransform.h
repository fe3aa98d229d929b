#pragma once
// RectTransform: where an interface object stands, as a rectangle within its parent's rectangle.
// Anchors are fractions of the parent (0,0 its bottom left, 1,1 its top right); the pivot is a
// fraction of the rectangle itself; offsets are canvas units with y up, turned into screen pixels by
// the canvas's scale factor. The object's own transform is applied on top: its local position moves
// the rectangle, its local scale grows it (and everything inside) about the pivot.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/ScreenRect.h"

namespace Platform {

enum class Axis { Horizontal = 0, Vertical = 1 };

constexpr float Along(const Vector2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
constexpr float& Along(Vector2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

class RectTransform final : public Component, public IScreenRect {
public:
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;    // the pivot's offset from the anchors' reference point
    Vector2 sizeDelta{100, 100}; // the size beyond the anchors' span

    // The object's rect transform, added when it has none.
    static RectTransform& Of(Object& object);

    // Screen pixels, origin top left, y down.
    PixelRect Rect() const;
    ScreenRect GetScreenRect() const override;
    // Canvas units, before the object's own scale.
    Vector2 Size() const;
    Vector2 ParentSize() const;
    // Screen pixels per canvas unit inside this rectangle, and inside its parent's.
    Vector2 ScreenScale() const;
    Vector2 ParentScreenScale() const;
    // Degrees, counter-clockwise: the object's rotation and its interface ancestors'.
    float Rotation() const;

    // The bottom-left and top-right corners' offsets from their anchors.
    Vector2 OffsetMin() const { return anchoredPosition - Scaled(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return anchoredPosition + Scaled(sizeDelta, Vector2{1, 1} - pivot); }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` long across that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent exactly.
    void Stretch();

private:
    // Where local point (0,0), the rectangle's bottom left, lands on screen, and how local units map.
    struct Frame {
        Vector2 origin;
        Vector2 scale;
        Vector2 size;
    };

    static constexpr Vector2 Scaled(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    RectTransform* ParentRect() const;
    Frame ParentFrame() const;
    Frame ComputeFrame() const;
};

} // namespace Platform
