#pragma once
// FadingEffect: a short-lived effect object served by the object pools. Each time it is handed out
// its sprites start from their template look and fade out (and it grows a little) over its lifetime
// of game time; then it switches off and the pool takes it back.

#include "framework/managers/Poolable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Platform {
class SpriteRenderer;
} // namespace Platform

class FadingEffect : public Vog::Managers::IPoolableComponent {
public:
    float lifetime = 0.6f;
    // The scale it reaches at the end, from 1.
    float endScale = 1.3f;

    void Initialize(Vog::Managers::Poolable& poolable) override;
    void PrepareAfterActivation(Vog::Managers::Poolable& poolable) override;

private:
    void Show(float progress);
    Platform::Routine Fade();

    std::vector<Platform::Ref<Platform::SpriteRenderer>> sprites;
    std::vector<float> startAlphas;
};
