#pragma once
// Camera: an orthographic view of the world. Its object's position is the centre of the view and
// `orthographicSize` is half the view's height in world units. Screen pixels have their origin at the
// top left with y down; world y points up.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"

namespace Platform {

class Camera : public Component {
public:
    Camera() { JoinRegistry(ComponentListId::Cameras); }

    float orthographicSize = 5;
    // What the back-end clears the screen with before drawing the frame.
    Color backgroundColor = Color::Black();

    // The camera tagged "MainCamera", else the first active camera; none when there is no camera.
    // O(enabled cameras): the engine keeps them listed.
    static Camera* Main();

    Vector2 PixelSize() const;
    Vector3 ScreenToWorld(Vector2 screen, float z = 0) const;
    Vector2 WorldToScreen(Vector3 world) const;
    // Screen pixels per world unit: the screen height spans twice the orthographic size.
    float PixelsPerUnit() const;
};

} // namespace Platform
