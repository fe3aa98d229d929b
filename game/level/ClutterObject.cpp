/*
 * Registers one builder per clutter template; the builder creates the object, reads its art and
 * place from the tuning, adds the sprite and stores the id. Builders and IdOfTemplate share one
 * helper for the id, so the id looked up for a template matches the one its copies carry, given
 * the same tuning.
 */
#include "game/level/ClutterObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Json.h"

namespace {

// Under the characters and the room's icons, over the floor.
constexpr int CLUTTER_SORTING_ORDER = 1;
constexpr Platform::Vector2 DEFAULT_SIZE{1, 1};

std::string IdOf(std::string_view templateName, const Platform::Json& tuning) {
    std::string id(templateName);
    // The template's name is already in `id`, so tuning without that key leaves the name standing.
    Platform::ReadIfPresent(tuning, "id", id);
    return id;
}

} // namespace

std::string ClutterObject::IdOfTemplate(const Platform::Templates& templates, std::string_view templateName) {
    return IdOf(templateName, templates.TuningOf(templateName));
}

void ClutterObject::RegisterTemplates(Platform::Templates& templates) {
    for (const std::string_view name : TEMPLATES) {
        // The builder outlives this loop but holds `name` as a view; that works because the view
        // leads to a string literal in TEMPLATES.
        templates.Register(
            std::string(name),
            [name](Platform::Object* parent, const Platform::Json& tuning) -> Platform::Object& {
                Platform::Object& clutter = Platform::CreateObject(std::string(name), parent);
                std::string sprite;
                Platform::Vector2 size = DEFAULT_SIZE;
                Platform::Vector2 at;
                Platform::ReadIfPresent(tuning, "sprite", sprite);
                Platform::ReadIfPresent(tuning, "size", size);
                Platform::ReadIfPresent(tuning, "position", at);
                clutter.transform.localPosition = Platform::Vector3(at);
                Platform::SpriteRenderer::AddTo(clutter, sprite, size, CLUTTER_SORTING_ORDER);
                auto& object = clutter.AddComponent<ClutterObject>();
                object.id = IdOf(name, tuning);
                return clutter;
            });
    }
}
