#pragma once
// SpriteClick: a world sprite that dims and recovers when tapped, with an optional sound. Taps on the
// interface never reach it.

#include "framework/managers/AudioClipName.h"
#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

#include <functional>

namespace Platform {
class SpriteRenderer;
struct Touch;
} // namespace Platform

class SpriteClick : public Vog::Managers::ComponentWrapper {
public:
    // Over the press's share of its time, 0 to 1: how far the colour has gone towards `press`. The
    // default goes there and comes back.
    std::function<float(float)> curve = [](float t) { return t < 0.5f ? 2 * t : 2 - 2 * t; };
    Platform::Ref<Platform::SpriteRenderer> spriteDisplay;
    float time = 0.2f;
    Platform::Color start{1, 1, 1, 1};
    Platform::Color press{0.5f, 0.5f, 0.5f, 1};
    bool playSoundOnClick = false;
    Vog::Sounds::AudioClipName soundToPlay = Vog::Sounds::AudioClipName::guiButtonOnClick;
    float timer = 0;

    void AfterEnable() override;
    void OnDisable() override;

private:
    void OnTap(const Platform::Touch& touch);
    Platform::Routine PressAnimation();
    // The colour `progress` (0 to 1) of the way through the press.
    void ShowPressAt(float progress);

    Platform::EventToken tapToken;
};
