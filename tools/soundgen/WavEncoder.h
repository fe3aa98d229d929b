#pragma once
// WAV encoding: 16-bit PCM, little-endian, the canonical 44-byte header; what SDL_mixer and every
// sound tool read.

#include "tools/soundgen/Synthesizer.h"

#include <cstdint>
#include <vector>

namespace SoundGen {

class WavEncoder {
public:
    static constexpr std::size_t HEADER_SIZE = 44;

    static std::vector<std::uint8_t> Encode(const Sound& sound);
};

} // namespace SoundGen
