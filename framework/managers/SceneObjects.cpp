#include "framework/managers/SceneObjects.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Vog::Managers {
namespace {

template <class T> void ToggleAllBelow(const Platform::Object& object, bool enabled) {
    for (T* component : object.GetComponentsInChildren<T>(true)) {
        component->SetEnabled(enabled);
    }
}

} // namespace

bool SceneObjects::IsDestroyed(const Platform::Ref<Platform::Object>& object) {
    return !object || object->Name() == DESTROYED_NAME;
}

void SceneObjects::MarkAsDestroyed(Platform::Object& object) {
    object.SetName(std::string(DESTROYED_NAME));
}

void SceneObjects::Respawn(Platform::Object& object, std::string newName) {
    object.SetName(std::move(newName));
}

void SceneObjects::ToggleColliders(const Platform::Object& object, bool enabled) {
    ToggleAllBelow<Platform::Collider2D>(object, enabled);
}

void SceneObjects::ToggleSpriteRenderers(const Platform::Object& object, bool enabled) {
    ToggleAllBelow<Platform::SpriteRenderer>(object, enabled);
}

} // namespace Vog::Managers
