#pragma once
// SdlAudioDevice: sound through SDL_mixer on 32 channels. Each voice remembers its channel and each
// channel its current voice, so stopping or turning down a voice that has ended never touches the
// sound that took its channel over.

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SoundBank.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace Platform {

class SdlAudioDevice final : public IAudioDevice {
    struct Opened {};

public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 32;

    // The default sound device; none when it cannot be opened (as on a build server), logged once as
    // information: the game then plays silently.
    static std::unique_ptr<SdlAudioDevice> Open(std::filesystem::path soundFolder);

    SdlAudioDevice(Opened, SdlSubsystems audio, std::filesystem::path soundFolder);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // An offset past the end of a clip that does not loop plays nothing; on a loop it wraps around.
    VoiceId Play(const std::string& clipName, float volume, float pitch, bool loop,
                 double offsetSeconds) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;

    // The channel the voice was started on while it still holds it.
    std::optional<int> ChannelOf(VoiceId voice) const;
    SoundBank& Sounds() { return sounds; }

private:
    struct Channel {
        VoiceId voice = 0;
        MixerChunk chunk; // what the channel plays, over the bank's samples or its own
    };
    // Closes the mixer once every chunk is gone.
    struct MixerSession {
        MixerSession() = default;
        MixerSession(const MixerSession&) = delete;
        MixerSession& operator=(const MixerSession&) = delete;
        ~MixerSession() { Mix_CloseAudio(); }
    };

    std::optional<MixerChunk> ChunkAt(const Mix_Chunk& sound, double offsetSeconds, bool loop) const;
    std::optional<int> FreeChannel() const;

    SdlSubsystems audio;
    MixerSession session;
    SoundBank sounds;
    std::array<Channel, CHANNELS> channels;
    VoiceId lastVoice = 0;
};

} // namespace Platform
