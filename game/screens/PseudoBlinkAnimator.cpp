/*
 * Steps a small state machine once per Update: waiting (both flags false), blinking, resting.
 * Waiting makes a draw each frame; a blink lasts until blinkTime is reached and then picks a
 * random rest; after the rest, waiting begins again with the next frame.
 */
#include "game/screens/PseudoBlinkAnimator.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "game/screens/LooksRandom.h"

namespace {

// The draw is a whole number in 0..999; a chance of c percent is the top 10 * c of them.
constexpr int DRAWS = 1000;

} // namespace

template <class Picture> void PseudoBlinkAnimator<Picture>::AfterEnable() {
    if (!picture) {
        picture = GetObject().template GetComponent<Picture>();
    }
}

template <class Picture> void PseudoBlinkAnimator<Picture>::Show(const std::string& sprite) {
    if (picture) {
        picture->sprite = sprite;
    }
}

template <class Picture> void PseudoBlinkAnimator<Picture>::Update() {
    const float frame = Platform::Time::DeltaTime();
    if (blinking) {
        blinkTimer += frame;
        if (blinkTimer >= blinkTime) {
            Show(standardSprite);
            blinking = false;
            cooldowning = true;
            cooldownTimer = 0;
            cooldown = LooksRandom::Range(cooldownMin, cooldownMax);
        }
    } else if (cooldowning) {
        cooldownTimer += frame;
        if (cooldownTimer >= cooldown) {
            Show(standardSprite);
            cooldowning = false;
        }
    } else if (static_cast<float>(LooksRandom::PickIndex(DRAWS)) >= DRAWS - 10 * blinkChance) {
        // At a chance of 10 the bound is 900, so the draws 900 to 999 get here; at 0 it is 1000,
        // which no draw reaches.
        Show(blinkSprite);
        blinking = true;
        blinkTimer = 0;
    }
}

// The template's bodies live in this source file, so another picture type needs its own line here
// to link.
template class PseudoBlinkAnimator<Platform::Image>;
template class PseudoBlinkAnimator<Platform::SpriteRenderer>;
