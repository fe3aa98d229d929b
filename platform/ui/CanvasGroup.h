#pragma once
// CanvasGroup: fades, freezes or makes press-through a whole part of the interface at once. Groups
// nest: alphas multiply down the tree, and one group that is not interactable (or lets presses
// through) is enough for everything under it. A disabled group has no effect.

#include "platform/core/Component.h"

namespace Platform {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;   // buttons and sliders under it respond
    bool blocksRaycasts = true; // presses land on what lies under it; false lets them through

    static float AlphaAt(const Object& object);
    static bool InteractableAt(const Object& object);
    static bool BlocksRaycastsAt(const Object& object);
};

} // namespace Platform
