#include "game/items/FadingEffect.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

// The template's own alphas, read once before any fade has touched them.
void FadingEffect::Initialize(Vog::Managers::Poolable&) {
    sprites.clear();
    startAlphas.clear();
    for (Platform::SpriteRenderer* sprite :
         GetObject().GetComponentsInChildren<Platform::SpriteRenderer>(true)) {
        sprites.emplace_back(sprite);
        startAlphas.push_back(sprite->color.a);
    }
}

// The fade's first step puts back the template's look, whatever the last hand-out left.
void FadingEffect::PrepareAfterActivation(Vog::Managers::Poolable&) {
    StartRoutine(Fade());
}

void FadingEffect::Show(float progress) {
    for (std::size_t index = 0; index < sprites.size(); ++index) {
        if (sprites[index]) {
            sprites[index]->color.a = startAlphas[index] * (1 - progress);
        }
    }
    const float scale = 1 + (endScale - 1) * progress;
    GetObject().transform.localScale = {scale, scale, 1};
}

Platform::Routine FadingEffect::Fade() {
    float elapsed = 0;
    while (elapsed < lifetime) {
        Show(std::clamp(elapsed / lifetime, 0.0f, 1.0f));
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::DeltaTime();
    }
    GetObject().SetActive(false);
}
