#pragma once
// SceneObjects: small helpers over scene objects: the "destroyed" name mark, switching every collider,
// sprite, skeleton or particle system below an object at once, questions to an animator, and filling a
// row of images.

#include "platform/animation/Animator.h"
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

    // Enabling and disabling switch the skeletons below too; the toggle only the sprite renderers.
    static void EnableSpriteRenderers(const Platform::Object& object);
    static void DisableSpriteRenderers(const Platform::Object& object);
    static void ToggleSpriteRenderers(const Platform::Object& object, bool enabled);
    // Shows (alpha 1) or hides (alpha 0) every skeleton below the object, at once.
    static void ToggleSkeletonRenderers(const Platform::Object& object, bool visible);

    // Every particle system below the object, inactive ones included: emitting afresh, or no longer
    // (`clear` also takes away the sparks in flight).
    static void PlayParticles(const Platform::Object& object);
    static void StopParticles(const Platform::Object& object, bool clear);

    // False without a controller.
    static bool AnimatorHasTrigger(const Platform::Animator& animator, std::string_view name);
    static bool AnimatorHasParam(const Platform::Animator& animator, std::string_view name);
    static bool AnimatorHasState(const Platform::Animator& animator, std::string_view name);
    static void TriggerAnimatorIfItExists(Platform::Animator& animator, const std::string& name);

    // Gives the children startIndex .. startIndex + count - 1 the sprite on their images, and returns
    // the index after them. A child missing, or without an image, is logged and skipped.
    static int FillChildsImageWithSprite(const Platform::Object& parent, const std::string& sprite,
                                         int startIndex, int count);
};

} // namespace Vog::Managers
