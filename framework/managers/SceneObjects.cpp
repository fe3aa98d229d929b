/*
 * Stateless helpers that act on an object and the components found below it: colliders, particles,
 * sprites, skeletons, animators and images. An object's destroyed state is carried by its name
 * alone, so marking, testing and respawning work together through DESTROYED_NAME. The animator
 * queries answer false when there is no controller, which lets TriggerAnimatorIfItExists be called
 * on any animator.
 */
#include "framework/managers/SceneObjects.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

namespace Vog::Managers {
namespace {

template <class T> void ToggleAllBelow(const Platform::Object& object, bool enabled) {
    for (T* component : object.GetComponentsInChildren<T>(true)) {
        component->SetEnabled(enabled);
    }
}

} // namespace

bool SceneObjects::IsDestroyed(const Platform::Ref<Platform::Object>& object) {
    // An empty reference counts as destroyed, and testing it first keeps Name from being called
    // through it.
    return !object || object->Name() == DESTROYED_NAME;
}

void SceneObjects::MarkAsDestroyed(Platform::Object& object) {
    // The object itself stays in existence, but its former name is lost; Respawn therefore needs a
    // name from the caller.
    object.SetName(std::string(DESTROYED_NAME));
}

void SceneObjects::Respawn(Platform::Object& object, std::string newName) {
    // Any name other than DESTROYED_NAME makes IsDestroyed answer false again.
    object.SetName(std::move(newName));
}

void SceneObjects::ToggleColliders(const Platform::Object& object, bool enabled) {
    ToggleAllBelow<Platform::Collider2D>(object, enabled);
}

void SceneObjects::PlayParticles(const Platform::Object& object) {
    for (Platform::ParticleSystem* system : object.GetComponentsInChildren<Platform::ParticleSystem>(true)) {
        system->Play();
    }
}

void SceneObjects::StopParticles(const Platform::Object& object, bool clear) {
    for (Platform::ParticleSystem* system : object.GetComponentsInChildren<Platform::ParticleSystem>(true)) {
        system->Stop(clear);
    }
}

void SceneObjects::EnableSpriteRenderers(const Platform::Object& object) {
    ToggleSpriteRenderers(object, true);
    ToggleSkeletonRenderers(object, true);
}

void SceneObjects::DisableSpriteRenderers(const Platform::Object& object) {
    ToggleSpriteRenderers(object, false);
    ToggleSkeletonRenderers(object, false);
}

void SceneObjects::ToggleSpriteRenderers(const Platform::Object& object, bool enabled) {
    ToggleAllBelow<Platform::SpriteRenderer>(object, enabled);
}

void SceneObjects::ToggleSkeletonRenderers(const Platform::Object& object, bool visible) {
    for (Platform::SkeletonAnimation* skeleton :
         object.GetComponentsInChildren<Platform::SkeletonAnimation>(true)) {
        // Skeletons are hidden through their alpha rather than by being disabled. Showing one sets
        // full alpha, so an earlier value such as 0.5 does not come back.
        skeleton->alpha = visible ? 1.0f : 0.0f;
        skeleton->Apply();
    }
}

bool SceneObjects::AnimatorHasTrigger(const Platform::Animator& animator, std::string_view name) {
    const auto& controller = animator.runtimeAnimatorController;
    const Platform::AnimatorParameter* parameter = controller ? controller->FindParameter(name) : nullptr;
    // The type matters: a parameter of the same name but another kind, which AnimatorHasParam
    // would accept, is refused here.
    return parameter && parameter->type == Platform::AnimatorParameterType::Trigger;
}

bool SceneObjects::AnimatorHasParam(const Platform::Animator& animator, std::string_view name) {
    const auto& controller = animator.runtimeAnimatorController;
    return controller && controller->FindParameter(name);
}

bool SceneObjects::AnimatorHasState(const Platform::Animator& animator, std::string_view name) {
    const auto& controller = animator.runtimeAnimatorController;
    return controller && controller->HasState(name);
}

void SceneObjects::TriggerAnimatorIfItExists(Platform::Animator& animator, const std::string& name) {
    if (AnimatorHasTrigger(animator, name)) {
        animator.SetTrigger(name);
    }
}

int SceneObjects::FillChildsImageWithSprite(const Platform::Object& parent, const std::string& sprite,
                                            int startIndex, int count) {
    // Nothing to fill returns the start unchanged, so calls can be chained: 3 images from 0 return
    // 3, and a count of 0 from there returns 3 again.
    if (count <= 0) {
        return startIndex;
    }
    for (int index = startIndex; index < startIndex + count; ++index) {
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one. The range is tested before Child is called.
        const bool present = index >= 0 && static_cast<std::size_t>(index) < parent.ChildCount();
        Platform::Object* child = present ? &parent.Child(static_cast<std::size_t>(index)) : nullptr;
        Platform::Image* image = child ? child->GetComponent<Platform::Image>() : nullptr;
        if (!image) {
            // A missing child or Image is logged and passed over, and the remaining children are
            // still filled.
            Platform::Log::Error(fmt::format("Missing Image on child {} ({}) of {}", index,
                                             child ? child->Name() : "none", parent.Name()));
            continue;
        }
        image->sprite = sprite;
    }
    // The result counts places, not images set. Starting at 2 with a count of 3 covers children 2,
    // 3 and 4 and returns 5, even if child 4 is missing.
    return startIndex + count;
}

} // namespace Vog::Managers
