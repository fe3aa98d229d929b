#include "game/items/FadingEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <vector>

void FadingEffect::Start() {
    StartRoutine(Fade());
}

Platform::Routine FadingEffect::Fade() {
    Platform::Object& object = GetObject();
    std::vector<Platform::Ref<Platform::SpriteRenderer>> sprites;
    std::vector<float> startAlphas;
    for (Platform::SpriteRenderer* sprite : object.GetComponentsInChildren<Platform::SpriteRenderer>(true)) {
        sprites.emplace_back(sprite);
        startAlphas.push_back(sprite->color.a);
    }
    float elapsed = 0;
    while (elapsed < lifetime) {
        const float progress = std::clamp(elapsed / lifetime, 0.0f, 1.0f);
        for (std::size_t index = 0; index < sprites.size(); ++index) {
            if (sprites[index]) {
                sprites[index]->color.a = startAlphas[index] * (1 - progress);
            }
        }
        const float scale = 1 + (endScale - 1) * progress;
        object.transform.localScale = {scale, scale, 1};
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::DeltaTime();
    }
    Platform::Destroy(object);
}
