#pragma once
// SoundManager: plays every sound of the game by clip name. Content (config/sounds) holds the clip
// records: for each name one or more variants, each with its generated audio, volume, pitch range and the
// named source that plays it, or `poolable` for a pooled source object. The `ambientMusic` source
// carries the looping ambient, which cross-fades when it changes. Every volume follows the player's
// settings, and a per-name cooldown keeps one clip from starting twice in the same instant.

#include "framework/managers/AudioClipName.h"
#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/Manager.h"
#include "framework/utils/CooldownHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/services/Json.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class AudioSource;
} // namespace Platform

namespace Vog::Managers {

struct AudioClipData {
    std::string name; // a label for authors
    Sounds::AudioClipName id = Sounds::AudioClipName::invalid;
    Sounds::AudioSourceName audioSource = Sounds::AudioSourceName::poolable;
    float pitch = 1;
    float pitchDeviation = 0; // each start draws from pitch ± deviation / 2
    float clipVolume = 1;
    float clipRange = 20;
    std::optional<Platform::AudioClip> audioClip;
    bool preservePreviousPlayTime = false;
    float previousPlayTime = 0;
};

struct AudioSourceData {
    Sounds::AudioSourceName id = Sounds::AudioSourceName::invalid;
    Platform::Ref<Platform::AudioSource> audioSource;

    bool Paused() const { return paused; }
    // Pauses the source, or starts it when it is not playing; remembered even without a source.
    void SetPaused(bool value);

private:
    bool paused = false;
};

class SoundManager : public Manager<SoundManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::SoundManager";
    static constexpr std::string_view TABLE_PATH = "config/sounds";
    static constexpr std::string_view POOLABLE_TEMPLATE = "PoolableAudioSource";
    static constexpr float SOUND_CUTOFF = 0.2f;

    int audioClipNameInstancesMaxNum = 1;
    float audioClipCooldownDuration = 0.02f;
    float ambientFadeInDuration = 0.5f;
    int poolableStartingInstances = 8;
    std::vector<AudioSourceData> audioSources;
    // A deque, so records added later leave the remembered ones where they are.
    std::deque<AudioClipData> audioClips;

    // Plays an effect; returns its audible length in seconds, 0 when nothing played.
    float PlayClip(Sounds::AudioClipName name, Platform::Vector3 position = {});
    float PlayClip(std::string_view name);
    float PlayClipAt(Sounds::AudioClipName name, Platform::Vector3 position);
    // PlayClip on the instance; 0 (and the instance's error in the log) when there is none.
    static float Play(Sounds::AudioClipName name) {
        SoundManager* sound = Instance();
        return sound ? sound->PlayClip(name) : 0;
    }
    static Sounds::AudioClipName AudioClipParse(std::string_view name);

    void PlayAmbient(Sounds::AudioClipName name, float time);
    // Starts, changes or stops the ambient; `time` −1 keeps or resumes the position, 0 restarts.
    void ToggleAmbient(bool play, Sounds::AudioClipName name, float time, bool forceChange);
    // The current screen's own music, when it has some: played when asked and the screen allows music,
    // else stopped.
    void ToggleAmbientCurrentScreen(bool play);
    void TryPauseAmbient();
    void TryResumeAmbient();
    void ChangeAmbientVolume(float volume);

    // An effect on a pooled source that fades in; −1 for a looped one, else its length.
    float PlayFadableClip(Sounds::AudioClipName name, float fadeInTime, bool isLooped);
    // Fades out and stops the oldest fadable instance of the name.
    bool StopFadableClip(Sounds::AudioClipName name, float fadeOutTime);

    void TryPauseAudioSource(Sounds::AudioSourceName name);
    void TryResumeAudioSource(Sounds::AudioSourceName name);
    void TryPauseAllAudioSources();
    void TryResumeAllAudioSources();

    // One of the name's variants, drawn at random; none when content has no record of the name.
    AudioClipData* GetAudioClipData(Sounds::AudioClipName name);
    AudioClipData* GetAudioClipData(const Platform::AudioClip& asset);
    Platform::AudioSource* GetAudioSource(Sounds::AudioSourceName name);
    AudioSourceData* AmbientAudioSourceData();
    Platform::AudioSource* GetAmbientAudioSource();

    Sounds::AudioClipName CurrentAmbient() const { return currentAmbient; }
    const AudioClipData* CurrentAmbientClip() const { return currentAmbientClip; }
    float CurrentAmbientVolume() const { return currentAmbientVolume; }
    // Every effect asked for, in order, whether or not it was heard.
    const std::vector<Sounds::AudioClipName>& PlayedClips() const { return playedClips; }
    // The clips that started sounding in the current frame.
    std::vector<Sounds::AudioClipName> StartedThisFrame() const;
    // The last clips that started sounding, oldest first.
    std::vector<Sounds::AudioClipName> RecentlyStarted(std::size_t count) const;

    // The settings' sounds volume (master included), 1 without settings.
    float EffectsVolume() const;
    // The clip, a drawn pitch and the record's volume at the effects volume, looping or not.
    void PrepareAudioSource(Platform::AudioSource& source, const AudioClipData& record, bool positioned,
                            bool looped);

    void Prepare() override;
    void OnDestroy() override;

private:
    bool ReadTable();
    void CreateNamedSources();
    void RegisterPoolableTemplate();
    AudioSourceData* GetAudioSourceData(Sounds::AudioSourceName name);
    bool CheckCooldown(Sounds::AudioClipName name);
    float MusicVolume() const;
    bool EffectsSilent() const;
    float AmbientVolume() const;
    float DrawPitch(const AudioClipData& record) const;
    float PlayRecordAt(AudioClipData& record, Platform::Vector3 position);
    Platform::AudioSource* TakePooledSource(Platform::Vector3 position);
    void TrySavePreviousPlayTime(Platform::AudioSource& source);
    void PlayAudioClipAmbient(Platform::AudioSource& source, AudioClipData& record, float volume,
                              float startTime);
    void StartAmbientAt(Platform::AudioSource& source, AudioClipData& record, float volume, float startTime);
    void FadeAudioSource(Platform::AudioSource& source, float endVolume, float duration,
                         std::function<void()> onComplete = {});
    void UpdateAmbientVolume();
    void NoteStarted(Sounds::AudioClipName name);
    Platform::Routine SubscribeWhenSettingsReady();
    Platform::Routine StopFadableAfter(Sounds::AudioClipName name,
                                       Platform::Ref<Platform::AudioSource> source, double length);

    struct FadableEntry {
        Platform::Ref<Platform::AudioSource> source;
        Platform::RoutineHandle routine;
    };

    std::unique_ptr<Utils::MultipleCooldownsHandler<Sounds::AudioClipName>> audioClipsCooldownsHandler;
    std::map<const Platform::AudioSource*, AudioClipData*> recentlyPlayedAudioClip;
    std::map<Sounds::AudioClipName, std::deque<FadableEntry>> fadableAudioSources;
    float currentAmbientVolume = 1;
    Sounds::AudioClipName currentAmbient = Sounds::AudioClipName::invalid;
    AudioClipData* currentAmbientClip = nullptr;
    std::vector<Sounds::AudioClipName> playedClips;
    std::vector<std::pair<std::uint64_t, Sounds::AudioClipName>> recentStarts;
    Platform::EventToken musicVolumeToken;
};

// Plays a content-configured clip, for objects that make a sound on cue.
class SoundTrigger : public ComponentWrapper {
public:
    Sounds::AudioClipName audioClipToTrigger = Sounds::AudioClipName::invalid;
    void TriggerSound();
    void TriggerSound(Sounds::AudioClipName name);
};

} // namespace Vog::Managers
