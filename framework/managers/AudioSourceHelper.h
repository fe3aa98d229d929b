#pragma once
// AudioSourceHelper: the sound of one scene object (a pooled effect, a crackling torch). It sets its
// source up from the clip record once; with playOnEnable it plays each time the object is switched on
// and, when fadable, fades in and, before a pooled object is taken back, fades out.

#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/SoundManager.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenRunner.h"

#include <optional>

namespace Vog::Managers {

class AudioSourceHelper : public ComponentWrapper {
public:
    Platform::Ref<Platform::AudioSource> audioSource;
    Sounds::AudioClipName clipToSetup = Sounds::AudioClipName::invalid;
    bool is3DSound = true;
    bool isLooped = false;
    bool isFadable = false;
    bool playOnEnable = false;
    float fadeOffset = 0;   // how long before a pooled object's switch-off the sound should be gone
    float fadeInTime = -1;  // negative: a third of DestroyAfter, at least 1 s
    float fadeOutTime = -1; // the same
    float fadeSoundCutOff = 0.2f;
    float DestroyAfter = -1; // seconds after which a fadable sound fades out; negative: never

    // A copy of the record the source was set up from, so it outlives a sound manager torn down first.
    const std::optional<AudioClipData>& ClipData() const { return clipData; }
    bool Fading() const;

    void PlaySound();
    void StopSound();

    void Awake() override;
    void AfterEnable() override;
    void OnDestroy() override;

private:
    float TargetVolume() const;
    void FadeIn(float duration);
    void FadeOut(float duration);
    void FadeTo(float volume, float duration, bool stopAtEnd);

    std::optional<AudioClipData> clipData;
    Platform::TweenHandle soundTween;
};

} // namespace Vog::Managers
