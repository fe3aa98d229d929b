/*
 * Lays a sound out in memory as a complete WAV file, header first, then the samples as 16-bit
 * integers. Encode appends each field in file order and nothing is patched later, so the data size
 * is worked out before the first write.
 */
#include "tools/soundgen/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace SoundGen {
namespace {

constexpr int BITS = 16;
constexpr int BYTES_PER_SAMPLE = BITS / 8;
constexpr std::uint16_t PCM = 1;

class Bytes {
public:
    explicit Bytes(std::size_t capacity) { data.reserve(capacity); }

    void Text(std::string_view tag) { data.insert(data.end(), tag.begin(), tag.end()); }
    void U16(std::uint16_t value) { Little(value, 2); }
    void U32(std::uint32_t value) { Little(value, 4); }
    // Moves the buffer out instead of copying it, so this must be the last call.
    std::vector<std::uint8_t> Take() { return std::move(data); }

private:
    // Shifting puts the low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12.
    void Little(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    std::vector<std::uint8_t> data;
};

} // namespace

std::vector<std::uint8_t> WavEncoder::Encode(const Sound& sound) {
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * BYTES_PER_SAMPLE);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    Bytes out(HEADER_SIZE + dataSize);
    out.Text("RIFF");
    // Leaves out the tag and this field itself: 100 mono samples give 200 data bytes and 236 here.
    out.U32(static_cast<std::uint32_t>(HEADER_SIZE - 8) + dataSize);
    out.Text("WAVE");
    out.Text("fmt ");
    out.U32(16); // the size of a PCM format block
    out.U16(PCM);
    out.U16(channels);
    out.U32(rate);
    out.U32(rate * channels * BYTES_PER_SAMPLE);
    out.U16(static_cast<std::uint16_t>(channels * BYTES_PER_SAMPLE));
    out.U16(BITS);
    out.Text("data");
    out.U32(dataSize);
    for (const float sample : sound.samples) {
        // Clamping first keeps louder samples from wrapping round in 16 bits; -1 gives -32767, and
        // 0.5 gives 16384.
        const auto quantised =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        out.U16(static_cast<std::uint16_t>(quantised));
    }
    return out.Take();
}

} // namespace SoundGen
