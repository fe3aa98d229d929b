#pragma once
// SceneObjects: small helpers over scene objects: the "destroyed" name mark, and switching every
// collider or sprite renderer below an object at once.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace Vog::Managers {

class SceneObjects {
public:
    // The name that marks an object as spent while it waits to be reused.
    static constexpr std::string_view DESTROYED_NAME = "destroyed:true";

    static bool IsDestroyed(const Platform::Ref<Platform::Object>& object);
    static void MarkAsDestroyed(Platform::Object& object);
    static void Respawn(Platform::Object& object, std::string newName);

    // The object itself and everything below it, inactive objects included.
    static void EnableColliders(const Platform::Object& object) { ToggleColliders(object, true); }
    static void DisableColliders(const Platform::Object& object) { ToggleColliders(object, false); }
    static void ToggleColliders(const Platform::Object& object, bool enabled);

    static void EnableSpriteRenderers(const Platform::Object& object) { ToggleSpriteRenderers(object, true); }
    static void DisableSpriteRenderers(const Platform::Object& object) {
        ToggleSpriteRenderers(object, false);
    }
    static void ToggleSpriteRenderers(const Platform::Object& object, bool enabled);
};

} // namespace Vog::Managers
