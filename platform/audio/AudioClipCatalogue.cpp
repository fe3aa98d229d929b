/*
 * Reads the sound manifest into a map from clip name to length, frequency and channels. Load
 * fetches the JSON and passes it to Read, which empties the map, checks the outer shape and then
 * takes the entries one by one through ReadClip. The clip's name is the entry's key, not a field
 * inside it. Find answers from the map alone.
 */
#include "platform/audio/AudioClipCatalogue.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <fmt/format.h>

namespace Platform {
namespace {

struct Misfit {
    std::string_view field; // empty for the entry as a whole
    std::string_view problem;
};

// Why `entry` is no clip, or none when it is one; `clip` receives what was read.
std::optional<Misfit> ReadClip(const Json& entry, AudioClip& clip) {
    if (!entry.is_object()) {
        return Misfit{"", "expected an object with length, frequency and channels"};
    }
    const auto length = entry.find("length");
    if (length == entry.end() || !length->is_number() || length->get<double>() <= 0) {
        return Misfit{"length", "expected a positive number of seconds"};
    }
    const auto frequency = entry.find("frequency");
    // The type check has to come before get<int>, which would throw on a string and cut a fraction
    // short.
    if (frequency == entry.end() || !JsonMisfit<int>(*frequency).empty() || frequency->get<int>() <= 0) {
        return Misfit{"frequency", "expected a positive whole number of samples per second"};
    }
    const auto channels = entry.find("channels");
    if (channels == entry.end() || !JsonMisfit<int>(*channels).empty() || channels->get<int>() < 1 ||
        channels->get<int>() > 2) {
        return Misfit{"channels", "expected 1 or 2"};
    }
    // Written only once all three fields have passed, so a refused entry leaves these at their
    // defaults.
    clip.length = length->get<double>();
    clip.frequency = frequency->get<int>();
    clip.channels = channels->get<int>();
    return std::nullopt;
}

} // namespace

AudioClipCatalogue& AudioClipCatalogue::Shared() {
    // The manifest is loaded once, on the first call; if that fails, later calls return the same
    // empty catalogue without trying again.
    static AudioClipCatalogue catalogue = [] {
        AudioClipCatalogue loaded;
        loaded.Load();
        return loaded;
    }();
    return catalogue;
}

bool AudioClipCatalogue::Load(std::string_view path) {
    const auto manifest = Resources::LoadJson(path);
    if (!manifest) {
        clips.clear();
        return false;
    }
    return Read(*manifest, path);
}

bool AudioClipCatalogue::Read(const Json& manifest, std::string_view sourceName) {
    clips.clear();
    // A manifest that is no object yields end() as well, so one comparison below covers both that
    // and a missing "clips".
    const auto listed = manifest.is_object() ? manifest.find("clips") : manifest.end();
    if (listed == manifest.end() || !listed->is_object()) {
        Log::Error(fmt::format("{}: clips: expected an object of clips by name", sourceName));
        return false;
    }
    bool allRead = true;
    for (const auto& [name, entry] : listed->items()) {
        AudioClip clip{.name = name};
        if (const auto misfit = ReadClip(entry, clip)) {
            // A door clip with length 0 is logged as "sound/clips: clips.door.length: expected a
            // positive number of seconds".
            const std::string field = misfit->field.empty() ? name : name + "." + std::string(misfit->field);
            Log::Error(fmt::format("{}: clips.{}: {}", sourceName, field, misfit->problem));
            allRead = false;
            continue;
        }
        clips.insert_or_assign(name, std::move(clip));
    }
    return allRead;
}

std::optional<AudioClip> AudioClipCatalogue::Find(std::string_view name) const {
    const auto found = clips.find(name);
    // Hands out a copy, so the result stays good after the catalogue is read again.
    return found == clips.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Platform
