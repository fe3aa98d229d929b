#pragma once
// SoundBank: the game's sound clips (content/sound/<name>.wav) as SDL_mixer chunks in the device's
// format. Each clip is read once; SDL_mixer cannot change pitch, so each pitch a clip is played at is
// resampled once, to the nearest hundredth, and kept.

#include "platform/backend/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// A chunk over samples SDL_mixer does not own: a buffer of its own, or a stretch of another chunk
// (a view, which copies nothing and must not outlive that chunk).
struct MixerChunk {
    std::vector<Uint8> samples;
    ChunkPtr chunk;

    static MixerChunk Own(std::vector<Uint8> samples);
    static MixerChunk View(const Mix_Chunk& source, std::size_t offsetBytes);
};

class SoundBank {
public:
    static constexpr float LOWEST_PITCH = 0.25f;
    static constexpr float HIGHEST_PITCH = 4.0f;

    // Needs the mixer open: clips are converted to its format.
    explicit SoundBank(std::filesystem::path soundFolder);

    // The clip at a pitch (clamped to LOWEST_PITCH..HIGHEST_PITCH); null when it cannot be read
    // (logged once per clip).
    const Mix_Chunk* Get(const std::string& clip, float pitch);
    // One sample frame (every channel) in bytes, and frames a second: offsets in seconds become bytes.
    std::size_t FrameBytes() const { return frameBytes; }
    int Frequency() const { return frequency; }

private:
    const Mix_Chunk* Load(const std::string& clip);
    MixerChunk Resample(const Mix_Chunk& source, int pitchHundredths) const;

    std::filesystem::path soundFolder;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::size_t frameBytes = 1;
    std::map<std::string, ChunkPtr, std::less<>> clips;
    std::set<std::string, std::less<>> unreadable;
    std::map<std::pair<std::string, int>, MixerChunk> pitched;
};

} // namespace Platform
