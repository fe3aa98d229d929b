#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace Platform {

Camera* Camera::Main() {
    Engine& engine = Engine::Current();
    Camera* first = nullptr;
    for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
        if (!camera->Enabled()) {
            continue;
        }
        if (camera->GetObject().Tag() == "MainCamera") {
            return camera;
        }
        first = first ? first : camera;
    }
    return first;
}

Vector2 Camera::PixelSize() const { return Engine::Current().ScreenSize(); }

float Camera::PixelsPerUnit() const {
    return orthographicSize > 0 ? PixelSize().y / (2 * orthographicSize) : 1;
}

Vector3 Camera::ScreenToWorld(Vector2 screen, float z) const {
    const Vector2 size = PixelSize();
    const float scale = PixelsPerUnit();
    const Vector3 centre = GetObject().Position();
    return {centre.x + (screen.x - size.x / 2) / scale, centre.y - (screen.y - size.y / 2) / scale, z};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const Vector2 size = PixelSize();
    const float scale = PixelsPerUnit();
    const Vector3 centre = GetObject().Position();
    return {size.x / 2 + (world.x - centre.x) * scale, size.y / 2 - (world.y - centre.y) * scale};
}

} // namespace Platform
