#pragma once
// Helpers for the sound generator's tests: a scratch folder, a WAV reader that checks the file the
// way a player would, and measures of the samples.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace SoundTest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloomhall-sound-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(path);
        std::ofstream(path / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path;
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16-bit PCM WAV, read field by field from the canonical 44-byte layout.
struct Wav {
    std::string riff, wave, fmt, data;
    std::uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
    int Peak() const {
        int peak = 0;
        for (const std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }
    // One channel's samples, -1..1.
    std::vector<double> Channel(int channel) const {
        std::vector<double> out;
        for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += channels) {
            out.push_back(samples[i] / 32767.0);
        }
        return out;
    }
};

inline std::optional<Wav> ReadWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 44) {
        return std::nullopt;
    }
    std::size_t at = 0;
    const auto text = [&] {
        std::string tag(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 4));
        at += 4;
        return tag;
    };
    const auto u16 = [&] {
        const auto v = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return v;
    };
    const auto u32 = [&] {
        const std::uint32_t v = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        at += 4;
        return v;
    };
    Wav wav;
    wav.riff = text();
    wav.riffSize = u32();
    wav.wave = text();
    wav.fmt = text();
    wav.fmtSize = u32();
    wav.format = u16();
    wav.channels = u16();
    wav.rate = u32();
    wav.byteRate = u32();
    wav.blockAlign = u16();
    wav.bits = u16();
    wav.data = text();
    wav.dataSize = u32();
    if (bytes.size() != 44 + wav.dataSize) {
        return std::nullopt;
    }
    while (at < bytes.size()) {
        wav.samples.push_back(static_cast<std::int16_t>(u16()));
    }
    return wav;
}

// The p-th share (0..1) of the magnitudes in `values`.
inline double Quantile(std::vector<double> values, double p) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(values.size() - 1) * p);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// How the last samples of a channel lead into its first, against how samples follow one another inside
// it: a seamless loop's seam is one more ordinary step, bending no more than the wave does elsewhere.
struct Seam {
    double jump = 0;         // |first - last|
    double ordinaryStep = 0; // the step that 99.9 % of the steps inside stay within
    double bend = 0;         // the larger change of slope on either side of the seam
    double ordinaryBend = 0; // the change of slope that 99.9 % inside stay within

    bool Seamless() const { return jump <= ordinaryStep && bend <= ordinaryBend; }
};

inline Seam MeasureSeam(const std::vector<double>& channel) {
    const std::size_t n = channel.size();
    std::vector<double> steps;
    std::vector<double> bends;
    for (std::size_t i = 1; i < n; ++i) {
        steps.push_back(std::abs(channel[i] - channel[i - 1]));
        if (i + 1 < n) {
            bends.push_back(std::abs(channel[i + 1] - 2 * channel[i] + channel[i - 1]));
        }
    }
    const double before = std::abs(channel[0] - 2 * channel[n - 1] + channel[n - 2]);
    const double after = std::abs(channel[1] - 2 * channel[0] + channel[n - 1]);
    return {std::abs(channel.front() - channel.back()), Quantile(steps, 0.999), std::max(before, after),
            Quantile(bends, 0.999)};
}

} // namespace SoundTest
