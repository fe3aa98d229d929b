#pragma once
// Graphic: the base of what an interface shows (Image, Label). Graphics draw on the canvas layer in
// their canvas's sorting order, then in hierarchy order, and are what presses land on.

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/ui/RectTransform.h"

#include <optional>

namespace Platform {

class Graphic : public Component, public IDrawable {
public:
    Graphic() { JoinRegistry(ComponentListId::Graphics); }

    Color color = Color::White();
    bool raycastTarget = true; // presses can land on it (an invisible one still catches them)

    void Awake() override { RectTransform::Of(GetObject()); }
    DrawLayer Layer() const override { return DrawLayer::Canvas; }
    int SortingOrder() const override;

    RectTransform& Rect() const;
    // A button's state colour, multiplied into the graphic's own.
    void SetTint(Color value) { tint = value; }
    Color Tint() const { return tint; }

    // Whether a press at this screen point lands here: a target on an enabled canvas, inside its
    // rectangle and its clip, with no group above it letting presses through.
    bool IsRaycastHit(Vector2 screen) const;

protected:
    // Whether the masks above let a press at this point through; a graphic that cuts its masks out
    // answers the other way.
    virtual bool InsideClip(Vector2 screen) const;

    struct DrawState {
        PixelRect rect;
        Vector2 scale; // screen pixels per canvas unit
        float rotation = 0;
        Color multiplier; // tint and group alpha, for every colour drawn
        std::optional<PixelRect> clip;
    };
    // None when nothing would show: outside an enabled canvas, or faded out.
    std::optional<DrawState> PrepareDraw() const;

private:
    bool OnEnabledCanvas() const;

    Color tint = Color::White();
};

} // namespace Platform
