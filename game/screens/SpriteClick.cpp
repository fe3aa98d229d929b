/*
 * Tints a sprite when it is tapped and can play a sound with it. While enabled it listens to free
 * taps; a tap on its own object rewinds the shared timer and restarts the routine, which advances
 * that timer each frame and turns its progress into a colour.
 */
#include "game/screens/SpriteClick.h"

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "framework/managers/SoundManager.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace {

using Vog::Input::TouchInputTranslator;

float Towards(float from, float to, float share) {
    return from + (to - from) * share;
}

} // namespace

void SpriteClick::AfterEnable() {
    if (!spriteDisplay) {
        spriteDisplay = GetObject().GetComponent<Platform::SpriteRenderer>();
    }
    // Free taps are the ones the interface did not take.
    tapToken = TouchInputTranslator::FreeTap.Add([this](const Platform::Touch& touch) { OnTap(touch); });
}

void SpriteClick::OnDisable() {
    TouchInputTranslator::FreeTap.Remove(tapToken);
}

void SpriteClick::OnTap(const Platform::Touch& touch) {
    // Every enabled instance hears every free tap, so each one checks that the object hit is its
    // own.
    if (Vog::Input::TouchInputSystem::RaycastObject2D(touch.position) != &GetObject()) {
        return;
    }
    timer = 0;
    TryStopRoutine("Press");
    TryStartRoutine("Press", PressAnimation());
    if (playSoundOnClick) {
        Vog::Managers::SoundManager::Play(soundToPlay);
    }
}

void SpriteClick::ShowPressAt(float progress) {
    // Without a curve the share is 0 and the start colour stays. A share of 0.5 between red 1.0
    // and 0.6 gives 0.8.
    const float share = std::clamp(curve ? curve(progress) : 0.0f, 0.0f, 1.0f);
    if (spriteDisplay) {
        spriteDisplay->color = {Towards(start.r, press.r, share), Towards(start.g, press.g, share),
                                Towards(start.b, press.b, share), Towards(start.a, press.a, share)};
    }
}

Platform::Routine SpriteClick::PressAnimation() {
    while (timer <= time) {
        // A time of 0 still enters the loop once, and this test avoids dividing by it.
        ShowPressAt(time > 0 ? timer / time : 1);
        timer += Platform::Time::DeltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // The frames seldom land on the press's very end; the curve's end is what the sprite keeps.
    ShowPressAt(1);
}
