/*
 * Turns a JSON array into a shared, read-only list of clips and finds clips in it by name. Read
 * hands each entry to ReadClip, which checks the shape, the field names and the name, then runs
 * ReadTiming and ReadLook. The first problem ends that entry and comes back as a field and a
 * reason, which Read logs before going on with the next one. Accepted clips gather in a local
 * vector that replaces the old list in one step at the end.
 */
#include "platform/animation/SkeletonClipTable.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace Platform {
namespace {

const std::set<std::string, std::less<>> FIELDS = {"name", "duration", "loop", "pose", "amplitude", "color"};

std::string PoseNames() {
    std::string names;
    for (const PoseKind pose : EnumNames<PoseKind>::All()) {
        names += (names.empty() ? "" : ", ") + std::string(EnumNames<PoseKind>::ToString(pose));
    }
    return names;
}


struct Problem {
    std::string field; // empty for the entry as a whole
    std::string why;
};

std::optional<Problem> ReadTiming(const Json& entry, SkeletonClip& clip) {
    // Written as !(x > 0) so that NaN is refused too. TrackEntry divides by the duration when it
    // wraps a loop, so zero must not get through.
    if (!TakeIfSuited(entry, "duration", clip.duration) || !(clip.duration > 0)) {
        return Problem{"duration", "expected a positive number of seconds"};
    }
    if (entry.contains("loop") && !TakeIfSuited(entry, "loop", clip.loop)) {
        return Problem{"loop", "expected true or false"};
    }
    return std::nullopt;
}

std::optional<Problem> ReadLook(const Json& entry, SkeletonClip& clip) {
    std::string poseName;
    const auto pose = TakeIfSuited(entry, "pose", poseName) ? EnumNames<PoseKind>::Parse(poseName) : std::nullopt;
    if (!pose) {
        return Problem{"pose", fmt::format("expected one of {}", PoseNames())};
    }
    clip.pose = *pose;
    // The default depends on the pose, so it goes in once the pose is known and before the table's
    // own value is read: a lunge without an amplitude gets 0.3, one that says 0.5 keeps 0.5.
    clip.amplitude = SkeletonClip::DefaultAmplitude(clip.pose);
    if (entry.contains("amplitude") && (!TakeIfSuited(entry, "amplitude", clip.amplitude) || clip.amplitude < 0)) {
        return Problem{"amplitude", "expected a number, 0 or more"};
    }
    std::string hex;
    if (entry.contains("color")) {
        const auto color = TakeIfSuited(entry, "color", hex) ? Color::FromHex(hex) : std::nullopt;
        // A readable colour is still refused on any other pose; a flash that names none keeps the
        // clip's white.
        if (!color || clip.pose != PoseKind::flash) {
            return Problem{"color", "expected \"#RRGGBB\" or \"#RRGGBBAA\", and only on a flash"};
        }
        clip.color = *color;
    }
    return std::nullopt;
}

// Why the entry is no clip, or none when `clip` has been read from it.
std::optional<Problem> ReadClip(const Json& entry, const std::vector<SkeletonClip>& earlier,
                                SkeletonClip& clip) {
    if (!entry.is_object()) {
        return Problem{"", "expected an object with name, duration, loop and pose"};
    }
    for (const auto& [key, value] : entry.items()) {
        if (!FIELDS.contains(key)) {
            return Problem{key, "unknown field"};
        }
    }
    if (!TakeIfSuited(entry, "name", clip.name) || clip.name.empty()) {
        return Problem{"name", "expected the clip's name"};
    }
    // Only accepted clips are in `earlier`, so the first good entry keeps a name, and a name whose
    // first entry was refused is still free for a later one.
    if (std::any_of(earlier.begin(), earlier.end(), [&clip](const auto& c) { return c.name == clip.name; })) {
        return Problem{"name", fmt::format("'{}' is already in the table", clip.name)};
    }
    for (const auto& read : {ReadTiming, ReadLook}) {
        if (auto problem = read(entry, clip)) {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace

bool SkeletonClipTable::Read(const Json& table, std::string_view sourceName) {
    std::vector<SkeletonClip> read;
    if (!table.is_array()) {
        Log::Error(fmt::format("{}: expected an array of clips", sourceName));
        // Unlike a single bad entry, a table of the wrong shape costs the figure all its clips.
        clips.reset();
        return false;
    }
    bool allGood = true;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SkeletonClip clip;
        if (const auto problem = ReadClip(table[i], read, clip)) {
            const std::string field = problem->field.empty() ? "" : "." + problem->field;
            Log::Error(fmt::format("{}: [{}]{}: {}", sourceName, i, field, problem->why));
            allGood = false;
            continue;
        }
        read.push_back(std::move(clip));
    }
    // The pointer is replaced and the old vector left untouched, so tables copied earlier go on
    // with the clips they had.
    clips = std::make_shared<const std::vector<SkeletonClip>>(std::move(read));
    return allGood;
}

bool SkeletonClipTable::Load(std::string_view contentPath) {
    const auto table = Resources::LoadJson(contentPath);
    if (!table) {
        clips.reset();
        return false;
    }
    return Read(*table, contentPath);
}

// The result points into the shared list: it lasts only while some table still holds that list, so
// don't keep it across a Read or Load.
const SkeletonClip* SkeletonClipTable::Find(std::string_view name) const {
    if (!clips) {
        return nullptr;
    }
    const auto found =
        std::find_if(clips->begin(), clips->end(), [name](const auto& c) { return c.name == name; });
    return found == clips->end() ? nullptr : &*found;
}

} // namespace Platform
