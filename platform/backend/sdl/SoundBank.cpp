/*
 * Loads clips by name and hands out chunks at a requested pitch. Get goes through Load, which
 * keeps the chunk or remembers the name as unreadable, then returns that chunk at normal pitch or
 * a resampled copy kept per clip and hundredth. Nothing is removed from these maps, so a returned
 * pointer stays good while the bank lives.
 */
#include "platform/backend/sdl/SoundBank.h"

#include "platform/backend/sdl/AssetPath.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr int UNIT_PITCH = 100;
constexpr std::size_t RESAMPLER_TAIL_FRAMES = 4096;

} // namespace

MixerChunk MixerChunk::Own(std::vector<Uint8> samples) {
    // Mix_QuickLoad_RAW points at the samples without copying them, so they move into the struct
    // before the chunk is made. Moving the struct later leaves the vector's heap buffer where it
    // is.
    MixerChunk owned{std::move(samples), nullptr};
    owned.chunk.reset(Mix_QuickLoad_RAW(owned.samples.data(), static_cast<Uint32>(owned.samples.size())));
    return owned;
}

MixerChunk MixerChunk::View(const Mix_Chunk& source, std::size_t offsetBytes) {
    // Without this limit an offset past the end would wrap the unsigned length below; with it the
    // view is empty.
    offsetBytes = std::min<std::size_t>(offsetBytes, source.alen);
    return {{},
            ChunkPtr(Mix_QuickLoad_RAW(source.abuf + offsetBytes,
                                       source.alen - static_cast<Uint32>(offsetBytes)))};
}

SoundBank::SoundBank(std::filesystem::path soundFolder) : soundFolder(std::move(soundFolder)) {
    Mix_QuerySpec(&frequency, &format, &channels);
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes. The floor of 1 keeps the division in Resample
    // valid if the format came back as zeros.
    frameBytes = std::max<std::size_t>(1, SDL_AUDIO_BITSIZE(format) / 8 * static_cast<std::size_t>(channels));
}

const Mix_Chunk* SoundBank::Get(const std::string& clip, float pitch) {
    const Mix_Chunk* source = Load(clip);
    // 1.004 becomes 100 and shares the unpitched chunk; 1.5 becomes 150. The clamp keeps this
    // within 25 to 400, so Resample never divides by zero.
    const int hundredths =
        static_cast<int>(std::lround(std::clamp(pitch, LOWEST_PITCH, HIGHEST_PITCH) * float(UNIT_PITCH)));
    if (!source || hundredths == UNIT_PITCH) {
        return source;
    }
    auto key = std::pair(clip, hundredths);
    auto found = pitched.find(key);
    if (found == pitched.end()) {
        found = pitched.emplace(std::move(key), Resample(*source, hundredths)).first;
    }
    return found->second.chunk.get();
}

const Mix_Chunk* SoundBank::Load(const std::string& clip) {
    if (const auto found = clips.find(clip); found != clips.end()) {
        return found->second.get();
    }
    if (unreadable.contains(clip)) {
        return nullptr;
    }
    const auto file = AssetPath(soundFolder, clip, ".wav");
    ChunkPtr chunk(file ? Mix_LoadWAV(file->c_str()) : nullptr);
    if (!chunk) {
        Log::Error("Sound '" + clip +
                   "' cannot be played: " + (file ? Mix_GetError() : "not a name under sound/"));
        unreadable.insert(clip);
        return nullptr;
    }
    return clips.emplace(clip, std::move(chunk)).first->second.get();
}

// Played faster, a clip is as if recorded at a higher rate; converting it to the device's rate
// shortens it (and raises it) by the pitch. The resampler holds back the last few hundred frames, so
// silence pushes them out and the result is cut to its true length.
MixerChunk SoundBank::Resample(const Mix_Chunk& source, int pitchHundredths) const {
    const int sourceRate = frequency * pitchHundredths / UNIT_PITCH;
    AudioStreamPtr stream(SDL_NewAudioStream(format, static_cast<Uint8>(channels), sourceRate, format,
                                             static_cast<Uint8>(channels), frequency));
    if (!stream) {
        Log::Error(std::string("A sound could not be pitched, so it stays silent: ") + SDL_GetError());
        return MixerChunk::Own({});
    }
    const std::vector<Uint8> silence(RESAMPLER_TAIL_FRAMES * frameBytes, format == AUDIO_U8 ? 0x80 : 0);
    SDL_AudioStreamPut(stream.get(), source.abuf, static_cast<int>(source.alen));
    SDL_AudioStreamPut(stream.get(), silence.data(), static_cast<int>(silence.size()));
    SDL_AudioStreamFlush(stream.get());
    // 48000 frames at 150 become 32000. Counting whole frames keeps the channels aligned.
    const std::size_t frames =
        std::size_t(source.alen / frameBytes) * UNIT_PITCH / std::size_t(pitchHundredths);
    std::vector<Uint8> samples(frames * frameBytes);
    const int read = SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size()));
    // SDL_AudioStreamGet returns -1 on failure, which becomes an empty clip here instead of a huge
    // size.
    samples.resize(static_cast<std::size_t>(std::max(read, 0)));
    return MixerChunk::Own(std::move(samples));
}

} // namespace Platform
