/*
 * Turns the JSON text of one recipe into a checked Recipe, or into a list of errors that name the
 * file and the field. Fields wraps each JSON object and remembers which members were asked for, so
 * that leftovers can be reported. The Read functions fill the structures and carry on with a
 * stand-by value after an error, so one pass can report several mistakes. LayerChecks then settles
 * the durations and tests each layer against the finished clip. A single error anywhere makes
 * RecipeReader::Read return nothing, so the stand-by values never leave this code.
 */
#include "tools/soundgen/RecipeReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace SoundGen {
namespace {

using Json = nlohmann::json;

constexpr double MAX_SECONDS = 120;
constexpr std::string_view MANIFEST_NAME = "clips";

// Refers to the reader's own file name and error list, so it must not outlive them. An added
// problem is at once what Read looks at to decide whether it succeeded.
struct Problems {
    const std::string& file;
    std::vector<RecipeError>& list;

    void Add(std::string field, std::string message) {
        list.push_back({file, std::move(field), std::move(message)});
    }
};

struct Range {
    double min;
    double max;
    std::string_view unit; // "Hz", "seconds"; empty for a plain number
};

// For the range {10, 20000, "Hz"} this gives "expected a number of Hz from 10 to 20000".
std::string Expected(const Range& range) {
    const std::string what = range.unit.empty() ? "a number" : fmt::format("a number of {}", range.unit);
    return fmt::format("expected {} from {:g} to {:g}", what, range.min, range.max);
}

// The members of one JSON object, read one by one. Whatever is left unread is reported as unknown, so
// a misspelt field never goes silently unused.
class Fields {
public:
    // Keeps a reference to the JSON, so the parsed document must outlive every Fields made from
    // it. The path is empty for the top object.
    Fields(const Json& object, std::string path, Problems& problems)
        : object(object), path(std::move(path)), problems(problems) {}

    const std::string& Path() const { return path; }
    // With the path "layers[0]" and the key "gain" this is "layers[0].gain"; at the top level it
    // is just the key.
    std::string PathOf(std::string_view key) const {
        return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
    }
    void Fail(std::string_view key, std::string message) { problems.Add(PathOf(key), std::move(message)); }
    Problems& Sink() { return problems; }

    // The member, marked as read; none when absent.
    const Json* Find(std::string_view key) {
        const auto found = object.find(std::string(key));
        if (found == object.end()) {
            return nullptr;
        }
        // Marked before the value is checked, so a known field with a bad value is reported once
        // and not again as unknown.
        read.insert(std::string(key));
        return &*found;
    }

    // None can mean absent or wrong. Callers needn't tell them apart: a wrong value, or a required
    // one that is missing, has already been noted as a problem. Both ends of the range are
    // allowed.
    std::optional<double> Number(std::string_view key, const Range& range, bool required = false) {
        const Json* value = Find(key);
        if (!value) {
            if (required) {
                Fail(key, "missing: " + Expected(range));
            }
            return std::nullopt;
        }
        if (!value->is_number() || value->get<double>() < range.min || value->get<double>() > range.max) {
            Fail(key, fmt::format("{}, got {}", Expected(range), value->dump()));
            return std::nullopt;
        }
        return value->get<double>();
    }

    std::optional<std::int64_t> Integer(std::string_view key, std::int64_t min, std::int64_t max) {
        const Json* value = Find(key);
        if (!value) {
            return std::nullopt;
        }
        // A number written with a decimal point is refused even when it is whole: 2 passes, 2.0
        // does not.
        if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
            value->get<std::int64_t>() > max) {
            Fail(key, fmt::format("expected a whole number from {} to {}, got {}", min, max, value->dump()));
            return std::nullopt;
        }
        return value->get<std::int64_t>();
    }

    std::optional<bool> Flag(std::string_view key) {
        const Json* value = Find(key);
        if (value && !value->is_boolean()) {
            Fail(key, fmt::format("expected true or false, got {}", value->dump()));
            return std::nullopt;
        }
        return value ? std::optional(value->get<bool>()) : std::nullopt;
    }

    // Unlike the other readers this one has no optional form: an absent member is a problem too.
    template <class T> std::optional<T> Name(std::string_view key) {
        const Json* value = Find(key);
        if (!value) {
            Fail(key, fmt::format("missing: expected one of {}", Choices<T>()));
            return std::nullopt;
        }
        const auto parsed =
            value->is_string() ? Platform::EnumNames<T>::Parse(value->get<std::string>()) : std::nullopt;
        if (!parsed) {
            Fail(key, fmt::format("expected one of {}, got {}", Choices<T>(), value->dump()));
        }
        return parsed;
    }

    // The nested object's fields; none (with a problem noted) when the member is not an object.
    std::optional<Fields> Object(std::string_view key) {
        const Json* value = Find(key);
        if (value && !value->is_object()) {
            Fail(key, fmt::format("expected an object, got {}", value->dump()));
            return std::nullopt;
        }
        return value ? std::optional<Fields>(std::in_place, *value, PathOf(key), problems) : std::nullopt;
    }

    // Has to come after the last Find on this object, since a member not yet asked for counts as
    // unknown.
    void ReportUnknown() {
        for (const auto& [key, value] : object.items()) {
            if (!read.contains(key)) {
                Fail(key, "unknown field");
            }
        }
    }

private:
    template <class T> static std::string Choices() {
        std::string names;
        for (const T value : Platform::EnumNames<T>::All()) {
            names += (names.empty() ? "" : ", ") + std::string(Platform::EnumNames<T>::ToString(value));
        }
        return names;
    }

    const Json& object;
    std::string path;
    Problems& problems;
    std::set<std::string> read;
};

// Both numbers are required once the member is there. The caller passes the ranges because the
// unit of the depth differs: semitones, octaves or a share of the level.
std::optional<Modulation> ReadModulation(Fields& parent, std::string_view key, const Range& rate,
                                         const Range& depth) {
    auto fields = parent.Object(key);
    if (!fields) {
        return std::nullopt;
    }
    const auto rateValue = fields->Number("rate", rate, true);
    const auto depthValue = fields->Number("depth", depth, true);
    // Comes before the early return so that a misspelt "depth" is reported both as missing and as
    // an unknown field, which shows the writer what happened.
    fields->ReportUnknown();
    if (!rateValue || !depthValue) {
        return std::nullopt;
    }
    return Modulation{*rateValue, *depthValue};
}

constexpr Range CUTOFF{10, 20000, "Hz"};

std::optional<Filter> ReadFilter(Fields& parent, std::string_view key) {
    auto fields = parent.Object(key);
    if (!fields) {
        return std::nullopt;
    }
    Filter filter;
    // The 1000 is used only after a problem has been noted; it lets the rest of the filter be
    // read.
    filter.cutoff = fields->Number("cutoff", CUTOFF, true).value_or(1000);
    filter.cutoffEnd = fields->Number("cutoffEnd", CUTOFF);
    filter.wobble =
        ReadModulation(*fields, "wobble", {0.005, 20, "Hz"}, {0, 4, "octaves"}).value_or(Modulation{});
    fields->ReportUnknown();
    return filter;
}

std::optional<Envelope> ReadEnvelope(Fields& parent) {
    auto fields = parent.Object("envelope");
    if (!fields) {
        return std::nullopt;
    }
    constexpr Range TIME{0, MAX_SECONDS, "seconds"};
    Envelope envelope;
    // Fields left out keep the defaults of Envelope, so an envelope may name just the part it
    // changes.
    envelope.attack = fields->Number("attack", TIME).value_or(envelope.attack);
    envelope.decay = fields->Number("decay", TIME).value_or(envelope.decay);
    envelope.sustain = fields->Number("sustain", {0, 1, ""}).value_or(envelope.sustain);
    envelope.release = fields->Number("release", TIME).value_or(envelope.release);
    fields->ReportUnknown();
    return envelope;
}

std::optional<Echo> ReadEcho(Fields& parent) {
    auto fields = parent.Object("echo");
    if (!fields) {
        return std::nullopt;
    }
    Echo echo;
    echo.delay = fields->Number("delay", {0.01, 2, "seconds"}, true).value_or(echo.delay);
    // The upper limit stays below 1 for EchoTail's sake: at 1 the echo would never fade, and the
    // logarithm it divides by would be 0.
    echo.feedback = fields->Number("feedback", {0, 0.9, ""}, true).value_or(echo.feedback);
    echo.mix = fields->Number("mix", {0, 1, ""}, true).value_or(echo.mix);
    fields->ReportUnknown();
    return echo;
}

constexpr Range START{0, MAX_SECONDS, "seconds"};

// Accepts one number or a list of them. The result is never empty, whatever the input, because
// DurationOf takes its first element and the checks take its largest.
std::vector<double> ReadStarts(Fields& fields) {
    const Json* value = fields.Find("start");
    if (!value) {
        return {0};
    }
    const auto fits = [](const Json& v) {
        return v.is_number() && v.get<double>() >= START.min && v.get<double>() <= START.max;
    };
    if (fits(*value)) {
        return {value->get<double>()};
    }
    if (value->is_array() && !value->empty() && std::all_of(value->begin(), value->end(), fits)) {
        return value->get<std::vector<double>>();
    }
    fields.Fail("start", fmt::format("{}, or a list of them, got {}", Expected(START), value->dump()));
    return {0};
}

// Noise has no pitch; every other wave needs one.
void ReadPitch(Fields& fields, Layer& layer) {
    // Looking the members up marks them as read, so they get this message and not "unknown field"
    // as well.
    if (layer.wave == Wave::noise) {
        for (const char* tonal : {"frequency", "frequencyEnd", "vibrato"}) {
            if (fields.Find(tonal)) {
                fields.Fail(tonal, "noise has no pitch");
            }
        }
        return;
    }
    constexpr Range PITCH{10, 20000, "Hz"};
    // As with the cutoff, 440 only fills in after a missing or bad frequency has been noted.
    layer.frequency = fields.Number("frequency", PITCH, true).value_or(440);
    layer.frequencyEnd = fields.Number("frequencyEnd", PITCH);
    layer.vibrato =
        ReadModulation(fields, "vibrato", {0.01, 40, "Hz"}, {0, 12, "semitones"}).value_or(Modulation{});
}

// A layer as written; its duration may still be the clip's to decide.
struct WrittenLayer {
    Layer layer{};
    // Kept apart from the layer's own duration, where 0 couldn't be told from a value that was
    // never written.
    std::optional<double> duration{};
    std::string path{};
};

WrittenLayer ReadLayer(Fields& fields, std::uint64_t seed) {
    WrittenLayer written{.path = fields.Path()};
    Layer& layer = written.layer;
    // Read first, because the pitch and the duty cycle are judged by the wave. An unknown wave
    // goes on as a sine, so it may also draw a complaint about a missing frequency.
    layer.wave = fields.Name<Wave>("wave").value_or(Wave::sine);
    layer.starts = ReadStarts(fields);
    written.duration = fields.Number("duration", {0.001, MAX_SECONDS, "seconds"});
    ReadPitch(fields, layer);
    layer.tremolo = ReadModulation(fields, "tremolo", {0.005, 40, "Hz"}, {0, 1, ""}).value_or(Modulation{});
    layer.envelope = ReadEnvelope(fields);
    layer.lowpass = ReadFilter(fields, "lowpass");
    layer.highpass = ReadFilter(fields, "highpass");
    layer.drive = fields.Number("drive", {1, 20, ""}).value_or(layer.drive);
    layer.gain = fields.Number("gain", {0, 4, ""}).value_or(layer.gain);
    layer.pan = fields.Number("pan", {-1, 1, ""}).value_or(layer.pan);
    if (const auto duty = fields.Number("duty", {0.05, 0.95, ""})) {
        // Stored even when the wave is wrong for it; the problem noted below discards the recipe
        // anyway.
        layer.duty = *duty;
        if (layer.wave != Wave::square) {
            fields.Fail("duty", "only a square wave has a duty cycle");
        }
    }
    // A seed written in the layer replaces the one derived from its place, so its noise stays the
    // same when layers are reordered.
    layer.seed = static_cast<std::uint64_t>(
        fields.Integer("seed", 0, 1LL << 40).value_or(static_cast<std::int64_t>(seed)));
    fields.ReportUnknown();
    return written;
}

// How long an echo takes to fall below a hundredth of its level, lost under anything else playing.
double EchoTail(const std::optional<Echo>& echo) {
    if (!echo) {
        return 0;
    }
    // Counts the repeats until feedback^n <= 0.01. With feedback 0.5 that is 6.64, rounded up to
    // 7, so a delay of 0.25 s gives 1.75 s. With no feedback there is a single repeat. The cap
    // matters for strong echoes: feedback 0.9 needs 44 repeats, which at 2 s each would add 88 s.
    const double repeats = echo->feedback > 0 ? std::ceil(std::log(0.01) / std::log(echo->feedback)) : 1;
    return std::min(echo->delay * repeats, 4.0);
}

class LayerChecks {
public:
    LayerChecks(Recipe& recipe, Problems& problems) : recipe(recipe), problems(problems) {}

    // The order matters. Layer durations come first, since a clip without a length takes its own
    // from them; the checks come last, since they compare each layer with the final clip length.
    // The layers are moved into the recipe, so `written` is used up afterwards.
    void Resolve(std::vector<WrittenLayer>& written, bool clipHasDuration) {
        for (WrittenLayer& entry : written) {
            entry.layer.duration = DurationOf(entry, clipHasDuration);
        }
        if (!clipHasDuration) {
            double end = 0;
            for (const WrittenLayer& entry : written) {
                // Starts may be listed in any order, so the latest is searched for and not taken
                // from the back.
                end = std::max(end, *std::max_element(entry.layer.starts.begin(), entry.layer.starts.end()) +
                                        entry.layer.duration);
            }
            recipe.duration = end + EchoTail(recipe.echo);
        }
        for (WrittenLayer& entry : written) {
            Check(entry);
            recipe.layers.push_back(std::move(entry.layer));
        }
    }

private:
    double DurationOf(const WrittenLayer& entry, bool clipHasDuration) {
        if (entry.duration) {
            return *entry.duration;
        }
        // A missing duration means "until the clip ends". That has no answer when the clip's
        // length itself depends on the layers, and more than one answer when the layer starts
        // several times.
        if (!clipHasDuration || entry.layer.starts.size() != 1) {
            problems.Add(entry.path + ".duration",
                         "missing: needed when the clip has no duration or the layer starts more than once");
            // Stands in so that the remaining layers can still be checked; the recipe is already
            // refused.
            return 0.1;
        }
        // Past the clip's end is for Check to report.
        return std::max(recipe.duration - entry.layer.starts.front(), 0.001);
    }

    void Check(WrittenLayer& entry) {
        Layer& layer = entry.layer;
        const auto fail = [&](std::string_view field, std::string message) {
            problems.Add(fmt::format("{}.{}", entry.path, field), std::move(message));
        };
        if (layer.pan != 0 && recipe.channels != 2) {
            fail("pan", "needs a stereo clip (channels 2)");
        }
        // A layer in the wrong place gets that message alone, without follow-on ones about its
        // envelope.
        if (!Placed(layer, fail)) {
            return;
        }
        // Decides whether the layer may fade. One that spans the loop has to keep its envelope
        // empty, so only the other branch may fill in the default.
        if (recipe.SpansTheLoop(layer)) {
            CheckSeamless(layer, fail);
        } else {
            CheckEnvelope(layer, fail);
        }
    }

    // Whether every play of the layer lies inside the clip (a loop's layers may wrap past its end).
    template <class Fail> bool Placed(const Layer& layer, Fail&& fail) const {
        // If the last play fits, the earlier ones do too, as they all have the same duration.
        const double lastStart = *std::max_element(layer.starts.begin(), layer.starts.end());
        // One sample of leeway absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 in doubles
        // and must still fit a clip of 0.3 s.
        const double slack = 1.0 / SAMPLE_RATE;
        if (lastStart >= recipe.duration) {
            fail("start", recipe.loop
                              ? fmt::format("the layer must start inside the loop of {:g} s", recipe.duration)
                              : "the layer starts after the clip has ended");
            return false;
        }
        // Here the start doesn't count, because a loop's layer may run past the end and continue
        // at the beginning; it just can't be longer than one round.
        if (recipe.loop && layer.duration > recipe.duration + slack) {
            fail("duration", fmt::format("the layer is longer than the loop of {:g} s", recipe.duration));
            return false;
        }
        if (!recipe.loop && lastStart + layer.duration > recipe.duration + slack) {
            fail("duration", fmt::format("the layer runs past the clip's end at {:g} s", recipe.duration));
            return false;
        }
        return true;
    }

    // A layer as long as the loop repeats with it, so nothing in it may change from start to end.
    template <class Fail> static void CheckSeamless(const Layer& layer, Fail&& fail) {
        constexpr std::string_view WHY = "a layer that spans the whole loop must end as it starts";
        // Set only when the recipe wrote an envelope, as no default has been filled in by this
        // point. Vibrato, tremolo and wobble are not refused, since they are periodic and can
        // repeat with the loop.
        if (layer.envelope) {
            fail("envelope", fmt::format("{}: it cannot fade in or out", WHY));
        }
        if (layer.frequencyEnd) {
            fail("frequencyEnd", fmt::format("{}: it cannot slide", WHY));
        }
        for (const auto& [name, filter] :
             {std::pair{"lowpass", layer.lowpass}, std::pair{"highpass", layer.highpass}}) {
            if (filter && filter->cutoffEnd) {
                fail(fmt::format("{}.cutoffEnd", name), fmt::format("{}: its filter cannot sweep", WHY));
            }
        }
    }

    template <class Fail> static void CheckEnvelope(Layer& layer, Fail&& fail) {
        // The default fades count as well: 0.005 + 0.02 = 0.025 s, so a layer of 0.02 s must write
        // a shorter envelope of its own. Decay is left out of the sum.
        layer.envelope = layer.envelope.value_or(Envelope{});
        const double fades = layer.envelope->attack + layer.envelope->release;
        if (fades > layer.duration + 1e-9) {
            fail("envelope", fmt::format("attack and release ({:g} s) are longer than the layer ({:g} s)",
                                         fades, layer.duration));
        }
    }

    Recipe& recipe;
    Problems& problems;
};

// Problems with the text as a whole get an empty field name, which RecipeError::Text leaves out of
// the message.
std::optional<Json> ParseObject(std::string_view text, Problems& problems) {
    try {
        Json json = Json::parse(text);
        if (json.is_object()) {
            return json;
        }
        problems.Add("", "expected an object");
    } catch (const Json::parse_error& error) {
        problems.Add("", fmt::format("not valid JSON: {}", error.what()));
    }
    return std::nullopt;
}

// Each layer's seed, unless it names its own, comes from the recipe's and the layer's place.
std::vector<WrittenLayer> ReadLayers(Fields& top, std::uint64_t seed) {
    std::vector<WrittenLayer> written;
    const Json* layers = top.Find("layers");
    // Without usable layers the result is empty, and the later steps simply have nothing to go
    // through.
    if (!layers || !layers->is_array() || layers->empty()) {
        top.Fail("layers", "expected a list of one or more layers");
        return written;
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const Json& entry = (*layers)[i];
        const std::string path = fmt::format("layers[{}]", i);
        if (!entry.is_object()) {
            top.Sink().Add(path, fmt::format("expected an object, got {}", entry.dump()));
            // The entry is skipped, but the paths and seeds of those after it still follow their
            // place in the file.
            continue;
        }
        Fields fields(entry, path, top.Sink());
        // Shifting by 8 leaves room for 256 layers before two recipe seeds overlap: seed 1 gives
        // its layers 256, 257 and so on, and seed 2 starts at 512.
        written.push_back(ReadLayer(fields, (seed << 8) + i));
    }
    return written;
}

// The clip is named after its file: "sound/ui_tap.json" becomes "ui_tap". Capitals, hyphens, a
// leading digit and doubled underscores are refused. The name is returned even then, since the
// noted problem is enough to stop the recipe.
std::string ClipName(const std::string& file, Problems& problems) {
    const std::string name = std::filesystem::path(file).stem().string();
    static const std::regex LOWER_SNAKE_CASE("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    if (!std::regex_match(name, LOWER_SNAKE_CASE)) {
        problems.Add("", fmt::format("the clip name '{}' (the file name) must be lower_snake_case", name));
    } else if (name == MANIFEST_NAME) {
        problems.Add("", fmt::format("'{}' is the manifest's name; call the recipe something else", name));
    }
    return name;
}

} // namespace

std::string RecipeError::Text() const {
    return field.empty() ? fmt::format("{}: {}", file, message)
                         : fmt::format("{}: {}: {}", file, field, message);
}

RecipeReader::RecipeReader(std::string file) : file(std::move(file)) {}

std::optional<Recipe> RecipeReader::Read(std::string_view text) {
    // Lets one reader be used again; errors from an earlier text would otherwise make this one
    // fail.
    errors.clear();
    Problems problems{file, errors};
    Recipe recipe;
    // Checked before parsing, so a bad name is reported even when the JSON is broken too.
    recipe.name = ClipName(file, problems);
    const auto json = ParseObject(text, problems);
    if (!json) {
        return std::nullopt;
    }
    // `top` and the Fields below it refer into `json`, which therefore has to stay alive until the
    // layers have been read.
    Fields top(*json, "", problems);
    recipe.channels = static_cast<int>(top.Integer("channels", 1, 2).value_or(recipe.channels));
    recipe.loop = top.Flag("loop").value_or(false);
    recipe.peak = top.Number("peak", {0.05, 1, ""}).value_or(recipe.peak);
    const auto duration = top.Number("duration", {0.01, MAX_SECONDS, "seconds"});
    recipe.duration = duration.value_or(0);
    const auto seed = static_cast<std::uint64_t>(top.Integer("seed", 0, 1LL << 40).value_or(1));
    recipe.echo = ReadEcho(top);
    // A loop's length can't be taken from its layers, since they may wrap past the end.
    if (recipe.loop && !duration) {
        top.Fail("duration", "missing: a looping clip needs its length");
    }
    std::vector<WrittenLayer> written = ReadLayers(top, seed);
    top.ReportUnknown();
    // Runs even when problems are already known, so that placement and envelope mistakes show up
    // in the same report. Some may follow from an earlier error, such as a clip duration that was
    // refused.
    LayerChecks(recipe, problems).Resolve(written, duration.has_value());
    if (!errors.empty()) {
        return std::nullopt;
    }
    return recipe;
}

} // namespace SoundGen
