#pragma once
// Random blinking of a picture: now and then, by chance each frame, it shows its blink sprite for a
// moment, then rests for a random while before it may blink again. PseudoImageAnimator blinks an
// interface image, PseudoSpriteAnimator a world sprite; both on game time.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

#include <string>

template <class Picture> class PseudoBlinkAnimator : public Vog::Managers::ComponentWrapper {
public:
    std::string standardSprite;
    std::string blinkSprite;
    Platform::Ref<Picture> picture;
    float blinkTime = 0.05f;
    float cooldownMin = 0.4f;
    float cooldownMax = 2;
    // Percent a frame.
    float blinkChance = 10;
    bool blinking = false;
    bool cooldowning = false;
    float blinkTimer = 0;
    float cooldownTimer = 0;
    float cooldown = 0;

    void AfterEnable() override;
    void Update() override;

private:
    void Show(const std::string& sprite);
};

class PseudoImageAnimator : public PseudoBlinkAnimator<Platform::Image> {};
class PseudoSpriteAnimator : public PseudoBlinkAnimator<Platform::SpriteRenderer> {};
