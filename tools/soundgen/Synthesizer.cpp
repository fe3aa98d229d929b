#include "tools/soundgen/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <numbers>

namespace SoundGen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;
constexpr double DC_CUTOFF = 15;          // Hz; keeps lopsided waves from pushing the speaker
constexpr double END_FADE = 0.005;        // seconds; a clip cut short still ends without a click
constexpr double MAX_CUTOFF_SHARE = 0.45; // of the sample rate, below where a one-pole filter folds over

// White noise looked up by sample index, so a loop can repeat it sample for sample (SplitMix64).
double Noise(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + index + 0x632BE59BD9B4E019ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

// Smooths the jump of a square or saw wave over one sample either side (polyBLEP), which keeps high
// notes from aliasing into harsh whistles.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Fraction(double x) {
    return x - std::floor(x);
}

double CutoffCoefficient(double cutoff) {
    const double clamped = std::clamp(cutoff, 1.0, MAX_CUTOFF_SHARE * SAMPLE_RATE);
    return 1 - std::exp(-TAU * clamped / SAMPLE_RATE);
}

struct OnePole {
    double state = 0;
    double Low(double x, double coefficient) { return state += coefficient * (x - state); }
};

// Two one-pole stages: a gentle 12 dB per octave, enough for dark drones and soft wind.
class TwoPole {
public:
    TwoPole(const Filter& filter, double duration, double loopSeconds)
        : filter(filter), duration(duration),
          wobbleRate(loopSeconds > 0 ? Snap(filter.wobble.rate, loopSeconds) : filter.wobble.rate),
          fixed(!filter.cutoffEnd && filter.wobble.depth == 0),
          coefficient(CutoffCoefficient(filter.cutoff)) {}

    static double Snap(double rate, double loopSeconds) {
        return std::max(1.0, std::round(rate * loopSeconds)) / loopSeconds;
    }
    double Low(double x, double t) {
        const double a = Coefficient(t);
        return second.Low(first.Low(x, a), a);
    }
    double High(double x, double t) {
        const double a = Coefficient(t);
        const double once = x - first.Low(x, a);
        return once - second.Low(once, a);
    }

private:
    // A moving cutoff is worked out every few samples; it changes far too slowly for the ear to tell.
    double Coefficient(double t) {
        if (fixed || sinceUpdate++ % CONTROL_PERIOD != 0) {
            return coefficient;
        }
        double cutoff = filter.cutoff;
        if (filter.cutoffEnd) {
            cutoff *= std::pow(*filter.cutoffEnd / filter.cutoff, t / duration);
        }
        cutoff *= std::exp2(filter.wobble.depth * std::sin(TAU * wobbleRate * t));
        coefficient = CutoffCoefficient(cutoff);
        return coefficient;
    }

    static constexpr unsigned CONTROL_PERIOD = 16;

    Filter filter;
    double duration;
    double wobbleRate;
    bool fixed;
    double coefficient;
    unsigned sinceUpdate = 0;
    OnePole first;
    OnePole second;
};

// One layer, rendered once; a layer spanning a loop has every rate rounded to whole cycles of it.
class LayerRenderer {
public:
    LayerRenderer(const Layer& layer, const Recipe& recipe)
        : layer(layer), spans(recipe.SpansTheLoop(layer)), loopFrames(recipe.Frames()),
          loopSeconds(spans ? static_cast<double>(loopFrames) / SAMPLE_RATE : 0),
          frequency(Rate(layer.frequency)), vibratoRate(Rate(layer.vibrato.rate)),
          tremoloRate(Rate(layer.tremolo.rate)) {
        if (layer.lowpass) {
            lowpass.emplace(*layer.lowpass, layer.duration, loopSeconds);
        }
        if (layer.highpass) {
            highpass.emplace(*layer.highpass, layer.duration, loopSeconds);
        }
    }

    // A spanning layer runs the loop twice and keeps the second time round, when its filters have
    // settled into the state the loop ends in.
    std::vector<float> Render() {
        const std::int64_t frames = spans ? loopFrames : std::llround(layer.duration * SAMPLE_RATE);
        const std::int64_t warmUp = spans ? loopFrames : 0;
        std::vector<float> out(static_cast<std::size_t>(frames));
        for (std::int64_t n = 0; n < warmUp + frames; ++n) {
            const double sample = Sample(n);
            if (n >= warmUp) {
                out[static_cast<std::size_t>(n - warmUp)] = static_cast<float>(sample);
            }
        }
        return out;
    }

private:
    double Rate(double rate) const { return spans && rate > 0 ? TwoPole::Snap(rate, loopSeconds) : rate; }

    double Sample(std::int64_t n) {
        const double t = static_cast<double>(n) / SAMPLE_RATE;
        double x = Oscillator(n, t);
        if (layer.drive > 1) {
            x = std::tanh(layer.drive * x) / std::tanh(layer.drive);
        }
        if (lowpass) {
            x = lowpass->Low(x, t);
        }
        if (highpass) {
            x = highpass->High(x, t);
        }
        const double tremolo = 1 - layer.tremolo.depth * 0.5 * (1 - std::cos(TAU * tremoloRate * t));
        return x * tremolo * (spans ? 1 : Level(t));
    }

    double Oscillator(std::int64_t n, double t) const {
        if (layer.wave == Wave::noise) {
            const std::int64_t index = spans ? n % loopFrames : n;
            return Noise(layer.seed, static_cast<std::uint64_t>(index));
        }
        const double pitch = Pitch(t);
        const double vibrato = VibratoCycles(t, pitch);
        const double phase = Fraction(Cycles(t) + vibrato);
        const double step = pitch / SAMPLE_RATE;
        switch (layer.wave) {
        case Wave::square: {
            const double high = phase < layer.duty ? 1.0 : -1.0;
            return high + PolyBlep(phase, step) - PolyBlep(Fraction(phase + 1 - layer.duty), step);
        }
        case Wave::saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::triangle:
            return 1 - 4 * std::abs(Fraction(phase + 0.25) - 0.5);
        default:
            return std::sin(TAU * phase);
        }
    }

    double Pitch(double t) const {
        return layer.frequencyEnd ? frequency * std::pow(*layer.frequencyEnd / frequency, t / layer.duration)
                                  : frequency;
    }

    // Whole cycles since the start, in closed form so long clips keep exact pitch.
    double Cycles(double t) const {
        if (!layer.frequencyEnd || *layer.frequencyEnd == frequency) {
            return frequency * t;
        }
        const double ratio = std::log(*layer.frequencyEnd / frequency);
        return frequency * layer.duration / ratio * std::expm1(ratio * t / layer.duration);
    }

    // Vibrato as a phase wobble: the same pitch swing as bending the frequency, but it adds no drift.
    double VibratoCycles(double t, double pitch) const {
        if (layer.vibrato.depth == 0) {
            return 0;
        }
        const double swing = pitch * (std::exp2(layer.vibrato.depth / 12) - 1);
        return swing / (TAU * vibratoRate) * std::sin(TAU * vibratoRate * t);
    }

    double Level(double t) const {
        const Envelope& e = *layer.envelope;
        const double releaseStart = layer.duration - e.release;
        if (t < releaseStart || e.release <= 0) {
            return Held(t);
        }
        const double left = 1 - std::min(1.0, (t - releaseStart) / e.release);
        return Held(releaseStart) * left * left;
    }

    // The level before the release: a straight attack, then a decay that slows as it nears the sustain.
    double Held(double t) const {
        const Envelope& e = *layer.envelope;
        if (t < e.attack) {
            return t / e.attack;
        }
        if (t < e.attack + e.decay) {
            const double left = 1 - (t - e.attack) / e.decay;
            return e.sustain + (1 - e.sustain) * left * left;
        }
        return e.sustain;
    }

    const Layer& layer;
    bool spans;
    std::int64_t loopFrames;
    double loopSeconds;
    double frequency;
    double vibratoRate;
    double tremoloRate;
    std::optional<TwoPole> lowpass;
    std::optional<TwoPole> highpass;
};

void MixLayer(const Layer& layer, const std::vector<float>& signal, const Recipe& recipe,
              std::vector<float>& mix) {
    const int channels = recipe.channels;
    const std::int64_t frames = recipe.Frames();
    // Constant-power panning; a mono clip takes the layer as it is.
    const double angle = (layer.pan + 1) * std::numbers::pi / 4;
    const double gains[2] = {channels == 2 ? std::cos(angle) : 1.0, std::sin(angle)};
    for (const double start : layer.starts) {
        const std::int64_t offset = std::llround(start * SAMPLE_RATE);
        for (std::size_t i = 0; i < signal.size(); ++i) {
            std::int64_t frame = offset + static_cast<std::int64_t>(i);
            if (recipe.loop) {
                frame %= frames;
            } else if (frame >= frames) {
                break;
            }
            for (int c = 0; c < channels; ++c) {
                mix[static_cast<std::size_t>(frame * channels + c)] +=
                    static_cast<float>(signal[i] * layer.gain * gains[c]);
            }
        }
    }
}

// A feedback delay: each repeat comes `delay` later, `feedback` times as loud as the one before.
class EchoLine {
public:
    explicit EchoLine(const std::optional<Echo>& echo)
        : echo(echo), ring(echo ? std::max<std::size_t>(1, std::lround(echo->delay * SAMPLE_RATE)) : 1, 0.0) {
    }

    double Process(double x) {
        if (!echo) {
            return x;
        }
        const double wet = ring[cursor];
        ring[cursor] = x + echo->feedback * wet;
        cursor = (cursor + 1) % ring.size();
        return x + echo->mix * wet;
    }

private:
    std::optional<Echo> echo;
    std::vector<double> ring;
    std::size_t cursor = 0;
};

// The clip-wide chain on one channel: a DC blocker, then the echo. A loop goes round twice, so the
// echoes of its end sound over its start.
void Finish(const Recipe& recipe, std::vector<float>& mix, int channel) {
    const auto frames = static_cast<std::size_t>(recipe.Frames());
    const auto stride = static_cast<std::size_t>(recipe.channels);
    const auto at = [&](std::size_t frame) -> float& {
        return mix[frame * stride + static_cast<std::size_t>(channel)];
    };
    std::vector<float> dry(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        dry[i] = at(i);
    }
    const double dcCoefficient = CutoffCoefficient(DC_CUTOFF);
    OnePole dc;
    EchoLine echo(recipe.echo);
    for (int pass = recipe.loop ? 2 : 1; pass > 0; --pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            at(i) = static_cast<float>(echo.Process(dry[i] - dc.Low(dry[i], dcCoefficient)));
        }
    }
}

void FadeOutEnd(std::vector<float>& mix, int channels) {
    const auto frames = static_cast<std::int64_t>(mix.size()) / channels;
    const std::int64_t fade = std::min<std::int64_t>(frames, std::llround(END_FADE * SAMPLE_RATE));
    for (std::int64_t i = 0; i < fade; ++i) {
        const auto level = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < channels; ++c) {
            mix[static_cast<std::size_t>((frames - 1 - i) * channels + c)] *= level;
        }
    }
}

} // namespace

float Sound::Peak() const {
    float peak = 0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

Sound Synthesizer::Render(const Recipe& recipe) {
    Sound sound{.channels = recipe.channels};
    sound.samples.assign(static_cast<std::size_t>(recipe.Frames() * recipe.channels), 0.0f);
    // Layers render side by side and mix in the recipe's order, so the sum is the same every time.
    std::vector<std::future<std::vector<float>>> signals;
    for (const Layer& layer : recipe.layers) {
        signals.push_back(std::async(std::launch::async,
                                     [&recipe, &layer] { return LayerRenderer(layer, recipe).Render(); }));
    }
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        MixLayer(recipe.layers[i], signals[i].get(), recipe, sound.samples);
    }
    for (int c = 0; c < recipe.channels; ++c) {
        Finish(recipe, sound.samples, c);
    }
    if (!recipe.loop) {
        FadeOutEnd(sound.samples, recipe.channels);
    }
    if (const float peak = sound.Peak(); peak > 0) {
        const auto scale = static_cast<float>(recipe.peak) / peak;
        std::transform(sound.samples.begin(), sound.samples.end(), sound.samples.begin(),
                       [scale](float s) { return s * scale; });
    }
    return sound;
}

} // namespace SoundGen
