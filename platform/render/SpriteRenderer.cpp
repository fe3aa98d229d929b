/*
 * Places a sprite in the world and queues it as a quad in pixels. Draw and Bounds both start from
 * LocalCentre and the object's WorldTransform, so what is shown and what is reported agree on
 * position and size.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldTransform.h"

#include <cmath>

namespace Platform {

SpriteRenderer& SpriteRenderer::AddTo(Object& object, std::string sprite, Vector2 size, int sortingOrder) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.size = size;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

void SpriteRenderer::Draw(DrawContext& context) const {
    if (!context.camera || !context.list) {
        return;
    }
    const Camera& camera = *context.camera;
    const WorldTransform world = WorldTransform::Of(GetObject());
    const Vector2 centre = camera.WorldToScreen(Vector3(world.TransformPoint(LocalCentre())));
    const float pixels = camera.PixelsPerUnit();
    // Sizes stay positive here; the sign of the scale is carried by the flip flags below.
    const float width = std::abs(size.x * world.scale.x) * pixels;
    const float height = std::abs(size.y * world.scale.y) * pixels;

    QuadCommand quad;
    quad.sprite = sprite;
    quad.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
    quad.rotationDegrees = world.rotationDegrees;
    quad.color = color;
    // The two mirrorings cancel: a flipped sprite under a negative scale is drawn unflipped.
    quad.flipX = flipX != (world.scale.x < 0);
    quad.flipY = flipY != (world.scale.y < 0);
    context.list->Add(std::move(quad));
}

WorldRect SpriteRenderer::Bounds() const {
    return WorldTransform::Of(GetObject()).BoundsOfBox(LocalCentre(), size);
}

// With size (2, 1) and pivot (0, 0) the centre is (1, 0.5); a pivot of (0.5, 0.5) gives (0, 0).
Vector2 SpriteRenderer::LocalCentre() const {
    return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
}

} // namespace Platform
