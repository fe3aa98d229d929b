#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Long enough to round off a wave, short enough to be heard as a cut.
constexpr int EDGE_FADE_MS = 8;

// Short enough that a sound follows its tap within a frame and a half.
constexpr int BUFFER_FRAMES = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME)));
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::filesystem::path soundFolder) {
    auto audio = SdlSubsystems::Start(SDL_INIT_AUDIO);
    if (!audio || Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_FRAMES) != 0) {
        Log::Info(std::string("No sound device (") + SDL_GetError() + "); the game plays silently");
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::make_unique<SdlAudioDevice>(Opened{}, std::move(*audio), std::move(soundFolder));
}

SdlAudioDevice::SdlAudioDevice(Opened, SdlSubsystems audio, std::filesystem::path soundFolder)
    : audio(std::move(audio)), sounds(std::move(soundFolder)) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
}

VoiceId SdlAudioDevice::Play(const std::string& clipName, float volume, float pitch, bool loop,
                             double offsetSeconds) {
    const Mix_Chunk* sound = sounds.Get(clipName, pitch);
    auto chunk = sound ? ChunkAt(*sound, offsetSeconds, loop) : std::nullopt;
    if (!chunk || !chunk->chunk) {
        return 0;
    }
    const auto channel = FreeChannel();
    if (!channel) {
        return 0; // every channel is busy
    }
    // Set before it starts, so not one buffer is heard at the last sound's volume.
    Mix_Volume(*channel, MixerVolume(volume));
    // A sound that starts mid-wave (a loop, or a clip resumed part-way) would click in at full level.
    const int loops = loop ? -1 : 0;
    const bool midWave = loop || offsetSeconds > 0;
    const int started = midWave ? Mix_FadeInChannel(*channel, chunk->chunk.get(), loops, EDGE_FADE_MS)
                                : Mix_PlayChannel(*channel, chunk->chunk.get(), loops);
    if (started < 0) {
        Log::Error("Sound '" + clipName + "' could not start: " + Mix_GetError());
        return 0;
    }
    // The channel was idle, so the chunk it held before is no longer read.
    channels[*channel] = {++lastVoice, std::move(*chunk)};
    return lastVoice;
}

std::optional<int> SdlAudioDevice::FreeChannel() const {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return std::nullopt;
}

std::optional<MixerChunk> SdlAudioDevice::ChunkAt(const Mix_Chunk& sound, double offsetSeconds,
                                                  bool loop) const {
    const std::size_t frames = sound.alen / sounds.FrameBytes();
    double offset = std::max(0.0, offsetSeconds) * sounds.Frequency();
    if (frames == 0 || (!loop && offset >= double(frames))) {
        return std::nullopt;
    }
    if (loop) {
        offset = std::isfinite(offset) ? std::fmod(offset, double(frames)) : 0;
    }
    const std::size_t offsetBytes = static_cast<std::size_t>(offset) * sounds.FrameBytes();
    if (!loop || offsetBytes == 0) {
        return MixerChunk::View(sound, offsetBytes);
    }
    // A loop started part-way through goes on from the start: play it turned round, tail first.
    std::vector<Uint8> turned(sound.abuf + offsetBytes, sound.abuf + sound.alen);
    turned.insert(turned.end(), sound.abuf, sound.abuf + offsetBytes);
    return MixerChunk::Own(std::move(turned));
}

std::optional<int> SdlAudioDevice::ChannelOf(VoiceId voice) const {
    const auto found = std::find_if(channels.begin(), channels.end(),
                                    [voice](const Channel& c) { return voice != 0 && c.voice == voice; });
    return found == channels.end() ? std::nullopt : std::optional<int>(int(found - channels.begin()));
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (const auto channel = ChannelOf(voice)) {
        // Cut off mid-wave it would click; the channel stays busy for these few milliseconds, so
        // its chunk is not handed to another sound before it has faded.
        Mix_FadeOutChannel(*channel, EDGE_FADE_MS);
        channels[*channel].voice = 0;
    }
}

void SdlAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (const auto channel = ChannelOf(voice)) {
        paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
    }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (const auto channel = ChannelOf(voice)) {
        Mix_Volume(*channel, MixerVolume(volume));
    }
}

} // namespace Platform
