#pragma once
// Audio: clips (AudioClip, AudioClipCatalogue), sources that play them (AudioSource) and the device a
// back-end supplies to make them heard (IAudioDevice). A source keeps its own playback state and
// position, advanced by real time, so a headless run tracks every sound exactly.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/services/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

enum class AudioSourceState { Stopped, Playing, Paused };
GLOOMHALL_ENUM_NAMES(AudioSourceState, Stopped, Playing, Paused)

class AudioSource : public Component {
public:
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.0f;

    // Plays the clip each time the source is enabled.
    bool playOnAwake = false;

    const std::optional<AudioClip>& Clip() const { return clip; }
    // Changing the clip stops what the source plays and rewinds it.
    void SetClip(std::optional<AudioClip> value);

    float Volume() const { return volume; }
    void SetVolume(float value); // clamped to 0..1
    float Pitch() const { return pitch; }
    void SetPitch(float value); // clamped to MIN_PITCH..MAX_PITCH; also the speed of playback
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    bool Mute() const { return mute; }
    void SetMute(bool value); // silent, but the clip plays on

    // The clip's playback position in seconds. Setting it while stopped chooses where Play starts.
    double Time() const;
    void SetTime(double seconds); // clamped to the clip's length

    // Starts the clip: from Time() when stopped, from the beginning when playing or paused.
    void Play();
    void Stop();  // also stops one-shots and rewinds
    void Pause(); // holds the clip and every one-shot where they are
    void UnPause();
    // Plays `oneShot` once beside the clip, at Volume() × volumeScale, without touching Time().
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    // The clip or a one-shot is sounding (not while paused).
    bool IsPlaying() const;
    AudioSourceState State() const;
    std::string_view StateName() const { return EnumNames<AudioSourceState>::ToString(State()); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Voice {
        AudioClip clip;
        float volumeScale = 1;
        double time = 0;
        VoiceId id = 0; // 0 when the device could not play it; the position is tracked all the same
        std::uint64_t startFrame = 0;
    };

    bool CanStart(const AudioClip& wanted, std::string_view what) const;
    void Sound(Voice& voice, bool looping);
    void Silence(Voice& voice);
    void Resound(Voice& voice, bool looping);
    // Tells the device which voices are held by a pause of the source or of the application.
    void ApplyHold();
    // Moves the voice on by `step` seconds of its clip; false once a clip that does not loop has ended.
    static bool Advance(Voice& voice, bool looping, double step);
    float VolumeOf(const Voice& voice) const { return mute ? 0 : volume * voice.volumeScale; }
    bool Held() const { return paused || applicationPaused; }
    template <class Action> void ForEachVoice(Action&& action);

    std::optional<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    double startTime = 0;      // where Play starts the clip
    std::optional<Voice> main; // the clip, while playing or paused
    std::vector<Voice> oneShots;
    bool paused = false;
    bool applicationPaused = false;
};

} // namespace Platform
