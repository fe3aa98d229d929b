/*
 * Tracks the playback position of one main clip and its one-shots, and mirrors them on the audio
 * device. Play and PlayOneShot create a Voice, Sound starts it on the device, and Update moves it
 * on by real time and pitch until it ends and is dropped. Two flags hold the voices, one for the
 * source's own pause and one for the application's; either is enough. A voice with id 0 has
 * nothing on the device, so device calls skip it while its time runs on.
 */
#include "platform/audio/AudioSource.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Platform {
namespace {

IAudioDevice& Device() {
    // Bare engines in tests and tools have no back-end; they still get a device that accepts everything.
    static NullAudioDevice silent;
    Backend* backend = Engine::Current().GetBackend();
    return backend ? backend->Audio() : silent;
}

const Clock& FrameClock() {
    return Engine::Current().GetClock();
}

} // namespace

template <class Action> void AudioSource::ForEachVoice(Action&& action) {
    if (main) {
        action(*main, loop);
    }
    for (Voice& voice : oneShots) {
        action(voice, false);
    }
}

void AudioSource::SetClip(std::optional<AudioClip> value) {
    Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ForEachVoice([this](Voice& voice, bool) {
        if (voice.id) {
            Device().SetVolume(voice.id, VolumeOf(voice));
        }
    });
}

void AudioSource::SetMute(bool value) {
    mute = value;
    // Sends the volume again without changing it: VolumeOf gives 0 while muted, so unmuting brings
    // back the old level.
    SetVolume(volume);
}

void AudioSource::SetPitch(float value) {
    const float clamped = std::clamp(value, MIN_PITCH, MAX_PITCH);
    if (clamped == pitch) {
        return;
    }
    pitch = clamped;
    // The device takes the pitch when a voice starts, so sounding voices start again where they are.
    ForEachVoice([this](Voice& voice, bool looping) { Resound(voice, looping); });
}

void AudioSource::SetLoop(bool value) {
    const bool changed = value != loop;
    loop = value;
    // The loop flag, like the pitch, reaches the device only when a voice starts, so the main
    // voice is started again at its current time.
    if (changed && main) {
        Resound(*main, loop);
    }
}

double AudioSource::Time() const {
    return main ? main->time : startTime;
}

void AudioSource::SetTime(double seconds) {
    // Without a clip the length is 0, so the start can only be 0.
    const double length = main ? main->clip.length : clip ? clip->length : 0;
    const double clamped = std::clamp(seconds, 0.0, length);
    if (!main) {
        startTime = clamped;
        return;
    }
    main->time = clamped;
    Resound(*main, loop);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning(fmt::format("AudioSource on '{}' has no clip to play", GetObject().Path()));
        return;
    }
    if (!CanStart(*clip, "Play")) {
        return;
    }
    // Must be read before `main` is replaced. With a start of 2 s chosen while stopped, the first
    // Play begins at 2 and a second one during it at 0.
    const double from = main ? 0 : startTime;
    if (main) {
        Silence(*main);
    }
    main = Voice{.clip = *clip, .time = from, .startFrame = FrameClock().frameCount};
    // Playing ends a pause, for the one-shots too.
    UnPause();
    // Sound pauses a voice that starts while Held(), so after the UnPause only a pause of the
    // application can still hold this one.
    Sound(*main, loop);
}

void AudioSource::Stop() {
    // Voices are silenced before they are dropped, since their ids are the only way to stop them
    // on the device. The application's hold is left as it is.
    ForEachVoice([this](Voice& voice, bool) { Silence(voice); });
    main.reset();
    oneShots.clear();
    paused = false;
    startTime = 0;
}

void AudioSource::Pause() {
    // With nothing playing there is nothing to pause, so `paused` is only ever set while a voice
    // exists, and State can report Paused from the flag alone.
    if (IsPlaying()) {
        paused = true;
        ApplyHold();
    }
}

void AudioSource::UnPause() {
    if (paused) {
        paused = false;
        ApplyHold();
    }
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanStart(oneShot, "PlayOneShot")) {
        return;
    }
    oneShots.push_back(Voice{.clip = oneShot,
                             .volumeScale = std::clamp(volumeScale, 0.0f, 1.0f),
                             .startFrame = FrameClock().frameCount});
    // Unlike Play, this does not end a pause: a one-shot started meanwhile is held at 0 until
    // UnPause.
    Sound(oneShots.back(), false);
}

bool AudioSource::IsPlaying() const {
    return !paused && (main || !oneShots.empty());
}

AudioSourceState AudioSource::State() const {
    if (paused) {
        return AudioSourceState::Paused;
    }
    return IsPlaying() ? AudioSourceState::Playing : AudioSourceState::Stopped;
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Update() {
    if (Held()) {
        return;
    }
    const Clock& clock = FrameClock();
    // Voices started this frame first move next frame, whichever component started them and when.
    const double step = clock.unscaledDeltaTime * pitch;
    // Tells whether a voice is over, moving it on as it does so: at pitch 2, a frame of 0.02 s
    // carries it 0.04 s through its clip.
    const auto ended = [&](Voice& voice, bool looping) {
        if (voice.startFrame == clock.frameCount || Advance(voice, looping, step)) {
            return false;
        }
        Silence(voice);
        return true;
    };
    if (main && ended(*main, loop)) {
        main.reset();
        // A clip that ran out starts from the beginning next time, not from the start chosen
        // earlier.
        startTime = 0;
    }
    std::erase_if(oneShots, [&](Voice& voice) { return ended(voice, false); });
}

void AudioSource::OnDisable() {
    Stop();
    // Stop leaves this flag alone; if it stayed set, a clip played after enabling again would be
    // held until the next OnApplicationPause(false).
    applicationPaused = false;
}

void AudioSource::OnApplicationPause(bool pausedNow) {
    applicationPaused = pausedNow;
    ApplyHold();
}

bool AudioSource::CanStart(const AudioClip& wanted, std::string_view what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(fmt::format("AudioSource on '{}' is disabled: {} of '{}' refused", GetObject().Path(),
                                 what, wanted.name));
        return false;
    }
    // Advance divides by the length to wrap a loop, so a clip without one must not start.
    if (wanted.length <= 0) {
        Log::Warning(fmt::format("AudioSource on '{}': clip '{}' has no length, {} refused",
                                 GetObject().Path(), wanted.name, what));
        return false;
    }
    return true;
}

void AudioSource::Sound(Voice& voice, bool looping) {
    voice.id = Device().Play(voice.clip.name, VolumeOf(voice), pitch, looping, voice.time);
    if (voice.id && Held()) {
        Device().SetPaused(voice.id, true);
    }
}

void AudioSource::Silence(Voice& voice) {
    if (voice.id) {
        Device().Stop(voice.id);
        // With the id cleared, silencing the voice again does nothing.
        voice.id = 0;
    }
}

void AudioSource::Resound(Voice& voice, bool looping) {
    Silence(voice);
    Sound(voice, looping);
}

void AudioSource::ApplyHold() {
    ForEachVoice([this](Voice& voice, bool) {
        if (voice.id) {
            // Asks Held() rather than taking a value, so ending one kind of pause does not release
            // voices the other still holds.
            Device().SetPaused(voice.id, Held());
        }
    });
}

bool AudioSource::Advance(Voice& voice, bool looping, double step) {
    // The same slack as timed waits: thirty 1/60 s frames reach half a second.
    constexpr double EPSILON = 1e-9;
    const double length = voice.clip.length;
    voice.time += step;
    if (voice.time + EPSILON < length) {
        return true;
    }
    if (!looping) {
        return false;
    }
    // Takes off every whole pass at once, for steps longer than the clip: in a 1 s loop, 0.5 plus
    // a step of 2.7 gives 3.2, which wraps to 0.2. The max catches a time the slack counted as a
    // full pass slightly early.
    voice.time = std::max(0.0, voice.time - length * std::floor((voice.time + EPSILON) / length));
    return true;
}

} // namespace Platform
