#pragma once
// IAudioDevice: where sound goes. Sources keep their own playback state and position (so a headless
// run tracks them exactly); the device only makes the sound heard. Without an audio device the
// back-end hands out a silent one and the game plays on.

#include <cstdint>
#include <string>

namespace Platform {

using VoiceId = std::uint32_t;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // Starts clip `clipName` (content/sound/<name>.wav in the build) at `offsetSeconds`; 0 when the
    // clip cannot be played.
    virtual VoiceId Play(const std::string& clipName, float volume, float pitch, bool loop, double offsetSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

// The silent device: plays nothing, accepts everything.
class NullAudioDevice final : public IAudioDevice {
public:
    VoiceId Play(const std::string&, float, float, bool, double) override { return ++lastVoice; }
    void Stop(VoiceId) override {}
    void SetPaused(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}

private:
    VoiceId lastVoice = 0;
};

} // namespace Platform
