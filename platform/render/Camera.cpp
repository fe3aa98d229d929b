/*
 * Picks the camera a frame is seen through and converts between screen pixels and world units.
 * Both conversions read the screen size, the scale and the object's position afresh, so a resized
 * screen or moved camera counts at once. They undo each other in x and y; z is dropped on the way
 * to the screen and supplied by the caller on the way back.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace Platform {

namespace {

constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

// The old way, for the frames while the scene holding the camera is still being built and nothing is
// enabled yet.
Camera* SearchTheScenes() {
    Camera* first = nullptr;
    for (Camera* camera : Engine::Current().FindObjectsOfType<Camera>()) {
        if (!camera->Enabled()) {
            continue;
        }
        if (camera->GetObject().Tag() == MAIN_CAMERA_TAG) {
            return camera;
        }
        first = first ? first : camera;
    }
    return first;
}

} // namespace

Camera* Camera::Main() {
    Engine& engine = Engine::Current();
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    // Comparing hierarchy positions makes the choice independent of the order in which cameras are
    // listed.
    const auto earlier = [&engine](Camera* best, Camera& camera) {
        return !best || engine.PrecedesInHierarchy(camera.GetObject(), best->GetObject());
    };
    engine.ForEachRegistered(ComponentListId::Cameras, [&](Component& component) {
        auto& camera = static_cast<Camera&>(component);
        if (camera.GetObject().Tag() == MAIN_CAMERA_TAG && earlier(tagged, camera)) {
            tagged = &camera;
        }
        if (earlier(first, camera)) {
            first = &camera;
        }
    });
    if (tagged || first) {
        return tagged ? tagged : first;
    }
    return SearchTheScenes();
}

Vector2 Camera::PixelSize() const { return Engine::Current().ScreenSize(); }

float Camera::PixelsPerUnit() const {
    // A screen 600 pixels high at size 5 gives 600 / 10 = 60 pixels a unit; a size of zero or less
    // falls back to 1.
    return orthographicSize > 0 ? PixelSize().y / (2 * orthographicSize) : 1;
}

Vector3 Camera::ScreenToWorld(Vector2 screen, float z) const {
    const Vector2 size = PixelSize();
    const float scale = PixelsPerUnit();
    const Vector3 centre = GetObject().Position();
    // On a 600-pixel screen at 60 pixels a unit, screen.y = 0 gives centre.y + 5, the top edge of
    // the view.
    return {centre.x + (screen.x - size.x / 2) / scale, centre.y - (screen.y - size.y / 2) / scale, z};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const Vector2 size = PixelSize();
    const float scale = PixelsPerUnit();
    const Vector3 centre = GetObject().Position();
    return {size.x / 2 + (world.x - centre.x) * scale, size.y / 2 - (world.y - centre.y) * scale};
}

} // namespace Platform
