#include "platform/text/TextJitter.h"

#include "platform/text/Utf8.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Platform {
namespace {

// A well-mixed 32-bit hash, so neighbouring letters wobble out of step.
std::uint32_t Mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

double Phase(std::size_t letter, int channel, std::uint32_t salt) {
    const auto seed = static_cast<std::uint32_t>(letter * 3 + static_cast<std::size_t>(channel)) ^ salt;
    return static_cast<double>(Mix(seed)) / 4294967296.0 * 2 * std::numbers::pi;
}

bool IsBlank(std::string_view letter) {
    return letter == " ";
}

// Splits one run into its letters, each wobbled by its index in the whole text.
void AddLetters(const TextRun& run, const JitterSettings& jitter, double t, const IFontMetrics& metrics,
                std::vector<TextRun>& letters) {
    const std::size_t count = Utf8::Count(run.text);
    // Whatever the run is wider than its letters is the character spacing, shared out evenly.
    const float spacing =
        count > 0 ? (run.width - metrics.Width(run.text, run.style)) / static_cast<float>(count) : 0;
    float x = 0;
    std::size_t index = run.firstLetter;
    for (std::size_t at = 0; at < run.text.size(); ++index) {
        const std::size_t next = Utf8::Next(run.text, at);
        const std::string_view letter = std::string_view(run.text).substr(at, next - at);
        const float width = metrics.Width(letter, run.style) + spacing;
        at = next;
        if (!IsBlank(letter)) {
            TextRun moved = run;
            moved.text = std::string(letter);
            moved.width = width;
            moved.firstLetter = index;
            moved.position += Vector2{x + TextJitter::Wobble(index, 0, t) * jitter.curveScale,
                                      TextJitter::Wobble(index, 1, t) * jitter.curveScale};
            moved.rotationDegrees +=
                TextJitter::Wobble(index, 2, t) * TextJitter::BASE_ANGLE_DEGREES * jitter.angleMultiplier;
            letters.push_back(std::move(moved));
        }
        x += width;
    }
}

} // namespace

float TextJitter::Wobble(std::size_t letter, int channel, double time) {
    // Two sines at unrelated rates: smooth, never quite repeating, and within -1..1.
    const double slow = std::sin(time * 2.1 + Phase(letter, channel, 0x9e3779b9U));
    const double fast = std::sin(time * 3.7 + Phase(letter, channel, 0x85ebca6bU));
    return static_cast<float>(0.6 * slow + 0.4 * fast);
}

std::vector<TextRun> TextJitter::Apply(const std::vector<TextRun>& runs, const JitterSettings& jitter,
                                       double time, const IFontMetrics& metrics) {
    std::vector<TextRun> letters;
    for (const TextRun& run : runs) {
        AddLetters(run, jitter, time * jitter.speedMultiplier, metrics, letters);
    }
    return letters;
}

} // namespace Platform
