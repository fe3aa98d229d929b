/*
 * Sets up an audio source from a clip record and plays it with optional fades. Awake copies the
 * record and may derive the sound's life from the pool's timer; AfterEnable then uses both to
 * start the sound, fade it in and schedule the fade-out. All fades go through FadeTo, which keeps
 * a single tween in soundTween.
 */
#include "framework/managers/AudioSourceHelper.h"

#include "framework/managers/PoolableAbstract.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace Vog::Managers {

void AudioSourceHelper::Awake() {
    SoundManager* sound = SoundManager::Instance();
    if (audioSource && clipToSetup != Sounds::AudioClipName::invalid) {
        const AudioClipData* record = sound ? sound->GetAudioClipData(clipToSetup) : nullptr;
        if (record) {
            clipData = *record;
            sound->PrepareAudioSource(*audioSource, *record, is3DSound, isLooped);
        }
    } else if (audioSource) {
        audioSource->SetEnabled(false);
    }
    const auto* poolable = GetObject().GetComponent<PoolableAbstract>();
    // -1 means that no life was set. The pool's timer then supplies it, less fadeOffset; a result
    // of zero or below schedules no fade-out.
    if (playOnEnable && DestroyAfter == -1 && poolable) {
        DestroyAfter = poolable->DeactivationTimerInSeconds() - fadeOffset;
    }
}

// Only a helper meant to play on enable plays (and fades) by itself; the others wait for PlaySound.
void AudioSourceHelper::AfterEnable() {
    if (!playOnEnable) {
        return;
    }
    PlaySound();
    // TargetVolume reads clipData without a check, so a helper without a record has to stop here.
    if (!isFadable || !clipData) {
        return;
    }
    // Starts at the fade's low point, so the fade-in rises from there and not from the volume the
    // source had.
    if (audioSource) {
        audioSource->SetVolume(fadeSoundCutOff * TargetVolume());
    }
    // Unset fade times take a third of the sound's life, never less than a second.
    const float derived = std::max(DestroyAfter / 3, 1.0f);
    if (fadeInTime < 0) {
        fadeInTime = derived;
    }
    FadeIn(fadeInTime);
    if (DestroyAfter > 0) {
        if (fadeOutTime < 0) {
            fadeOutTime = derived;
        }
        StartDelayedRoutine([this] { FadeOut(fadeOutTime); }, DestroyAfter - fadeOutTime);
    }
}

void AudioSourceHelper::OnDestroy() {
    // The tween's completion callback holds a plain pointer to this helper, so the tween must not
    // outlive it.
    Platform::Tweens::Kill(soundTween);
}

bool AudioSourceHelper::Fading() const {
    return Platform::Tweens::IsPlaying(soundTween);
}

void AudioSourceHelper::PlaySound() {
    if (audioSource) {
        audioSource->SetEnabled(true);
        audioSource->Play();
    }
}

void AudioSourceHelper::StopSound() {
    if (audioSource) {
        audioSource->Stop();
        audioSource->SetEnabled(false);
    }
}

// Requires clipData. A clip volume of 0.5 at an effects volume of 0.8 gives 0.4; without a sound
// manager the clip volume is used alone.
float AudioSourceHelper::TargetVolume() const {
    const SoundManager* sound = SoundManager::InstanceIfPresent();
    return clipData->clipVolume * (sound ? sound->EffectsVolume() : 1);
}

void AudioSourceHelper::FadeIn(float duration) {
    FadeTo(TargetVolume(), duration, false);
}

// Falls to the fadeSoundCutOff share of the target volume, then stops the source.
void AudioSourceHelper::FadeOut(float duration) {
    FadeTo(fadeSoundCutOff * TargetVolume(), duration, true);
}

void AudioSourceHelper::FadeTo(float volume, float duration, bool stopAtEnd) {
    // Ends the running fade first, so that two tweens never set the volume against each other.
    Platform::Tweens::Kill(soundTween);
    // The tween's callbacks hold their own reference and test it on each use, because the source
    // can disappear during a fade.
    const Platform::Ref<Platform::AudioSource> source = audioSource;
    if (!source) {
        return;
    }
    soundTween = Platform::Tweens::To([source] { return source ? source->Volume() : 0.0f; },
                                      [source](float value) {
                                          if (source) {
                                              source->SetVolume(value);
                                          }
                                      },
                                      volume, duration)
                     .SetTarget(this)
                     .OnComplete([this, stopAtEnd] {
                         soundTween = {};
                         // Only stops playback; unlike StopSound, it leaves the source enabled.
                         if (stopAtEnd && audioSource) {
                             audioSource->Stop();
                         }
                     });
}

} // namespace Vog::Managers
