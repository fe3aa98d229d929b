/*
 * Finds the canvas that governs an object, and runs layout from the outermost one. Layout and
 * scale both go through Root, so a nested canvas neither lays out its part again nor applies a
 * scaler of its own.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Object.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Canvas::Awake() {
    RectTransform::Of(GetObject()).Stretch();
}

void Canvas::LateUpdate() {
    if (IsRoot()) {
        layout.Run(GetObject());
    }
}

bool Canvas::IsRoot() const {
    return &Root() == this;
}

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas it meets; each higher one replaces the last, so the
    // topmost wins.
    for (const Object* object = GetObject().Parent(); object; object = object->Parent()) {
        if (const auto* canvas = object->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return *root;
}

float Canvas::ScaleFactor() const {
    const auto* scaler = Root().GetObject().GetComponent<CanvasScaler>();
    return scaler && scaler->IsActiveAndEnabled() ? scaler->ScaleFactor() : 1.0f;
}

Canvas* Canvas::Of(const Object& object) {
    return object.GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactorOf(const Object& object) {
    const Canvas* canvas = Of(object);
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

} // namespace Platform
