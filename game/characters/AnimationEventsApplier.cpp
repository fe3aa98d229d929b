/*
 * Keeps a list of animation events per clip for a set of animator controllers and compares it with
 * the events the clips really carry. Load reads the list from content, Import adds to it what the
 * clips have, and CheckForEvents reports the differences in both directions. None of these methods
 * changes a clip; they write only to the stored list or to the log. Clips are matched by name, and
 * events by the wrapper's Equals.
 */
#include "game/characters/AnimationEventsApplier.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

using Wrapper = AnimationEventsApplier::AnimationEventWrapper;

// The two overloads look in opposite directions: this one for a clip's event among the stored
// ones, the other for a stored event among the clip's. Both test presence only, so repeated equal
// events are not counted.
bool Holds(const std::vector<Wrapper>& stored, const Platform::AnimationEvent& event) {
    return std::any_of(stored.begin(), stored.end(), [&event](const Wrapper& w) { return w.Equals(event); });
}

bool Holds(const std::vector<Platform::AnimationEvent>& clipEvents, const Wrapper& wrapper) {
    return std::any_of(clipEvents.begin(), clipEvents.end(),
                       [&wrapper](const auto& event) { return wrapper.Equals(event); });
}

// The clips are a sequence of name and list pairs, not a map, so this searches in order and gives
// the first match. The pointer refers into that sequence and must not be used after another clip
// is added.
std::vector<Wrapper>* StoredFor(AnimationEventsApplier::ClipEvents& clips, std::string_view clipName) {
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [clipName](const auto& entry) { return entry.first == clipName; });
    return found != clips.end() ? &found->second : nullptr;
}

// Stops at the first bad entry and returns false, with the clips read so far still in `out`. Load
// then drops the whole applier, so a half-read list is not handed on.
bool ReadClips(const Platform::Json& clips, std::string_view where, AnimationEventsApplier::ClipEvents& out) {
    if (!clips.is_object()) {
        Platform::Log::Error(fmt::format("{}.clips: expected an object of clip names", where));
        return false;
    }
    for (const auto& [clipName, list] : clips.items()) {
        auto& stored = out.emplace_back(clipName, std::vector<Wrapper>{}).second;
        // The array test in the condition skips the loop for any other type, which is then
        // reported below. An empty array is valid and stores a clip with no events.
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            Platform::AnimationEvent event;
            if (!Platform::AnimationEvent::Read(list[i], fmt::format("{}.clips.{}[{}]", where, clipName, i),
                                                event)) {
                return false;
            }
            stored.push_back(Wrapper::Of(event));
        }
        if (!list.is_array()) {
            Platform::Log::Error(fmt::format("{}.clips.{}: expected an array of events", where, clipName));
            return false;
        }
    }
    return true;
}

} // namespace

// All or nothing: one bad controller or clip list gives no applier at all. The other methods rely
// on this when they use kept.controller without a null check.
std::optional<AnimationEventsApplier> AnimationEventsApplier::Load(std::string_view contentPath) {
    const auto json = Platform::Resources::LoadJson(contentPath);
    if (!json) {
        return std::nullopt;
    }
    AnimationEventsApplier applier;
    const Platform::Json controllers = json->value("controllers", Platform::Json());
    if (!json->contains("name") || !(*json)["name"].is_string() || !controllers.is_array()) {
        Platform::Log::Error(fmt::format("{}: expected an object with a name and controllers", contentPath));
        return std::nullopt;
    }
    applier.name = (*json)["name"].get<std::string>();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        const std::string where = fmt::format("{}: controllers[{}]", contentPath, i);
        const Platform::Json& entry = controllers[i];
        const bool named =
            entry.is_object() && entry.contains("controller") && entry["controller"].is_string();
        ControllerEvents& kept = applier.events.emplace_back();
        // A missing or non-text path becomes null here, so it shares the error below with a path
        // whose controller cannot be loaded.
        kept.controller =
            named ? Platform::AnimatorController::Load(entry["controller"].get<std::string>()) : nullptr;
        if (!kept.controller) {
            Platform::Log::Error(
                fmt::format("{}.controller: expected the content path of a controller", where));
            return std::nullopt;
        }
        // Missing clips count as an empty object, so a controller may be listed without events and
        // filled by Import.
        if (!ReadClips(entry.value("clips", Platform::Json::object()), where, kept.clips)) {
            return std::nullopt;
        }
    }
    return applier;
}

// Only adds: stored events that the clip no longer has stay. If a clip has events A and B and only
// A is stored, B is appended. Equal events within one clip are stored once, because each is
// checked against the list as it grows.
void AnimationEventsApplier::Import() {
    for (ControllerEvents& kept : events) {
        for (const Platform::AnimationClip& clip : kept.controller->clips) {
            // Skipped before the lookup, so clips without events get no empty entry.
            if (clip.events.empty()) {
                continue;
            }
            std::vector<Wrapper>* stored = StoredFor(kept.clips, clip.name);
            if (!stored) {
                stored = &kept.clips.emplace_back(clip.name, std::vector<Wrapper>{}).second;
            }
            for (const Platform::AnimationEvent& event : clip.events) {
                if (!Holds(*stored, event)) {
                    stored->push_back(Wrapper::Of(event));
                }
            }
        }
    }
}

// An empty report means no difference was found. Each differing event adds a line: with A and B
// stored and B and C on the clip, there is one missing line for A and one additional line for C.
// Only clips with a stored entry are compared, so events on an unlisted clip are not reported.
std::string AnimationEventsApplier::CheckForEvents() const {
    std::string report;
    const auto addLine = [&report](const std::string& line) {
        report += (report.empty() ? "" : "\n") + line;
    };
    for (const ControllerEvents& kept : events) {
        for (const auto& [clipName, stored] : kept.clips) {
            const Platform::AnimationClip* clip = kept.controller->FindClip(clipName);
            // A stored clip that the controller lacks is left out of the report; Apply is what
            // warns about it.
            if (!clip) {
                continue;
            }
            for (const Wrapper& wrapper : stored) {
                if (!Holds(clip->events, wrapper)) {
                    addLine("Clip " + clipName + " is missing some events. (" + name + ")");
                }
            }
            for (const Platform::AnimationEvent& event : clip->events) {
                if (!Holds(stored, event)) {
                    addLine("Clip " + clipName + " has additional event. (" + name + ")");
                }
            }
        }
    }
    return report;
}

// The controllers stay, so Import can fill the lists again from their clips.
void AnimationEventsApplier::Clear() {
    for (ControllerEvents& kept : events) {
        kept.clips.clear();
    }
}

// Changes nothing: it logs a warning for each stored clip name that the controller does not have.
void AnimationEventsApplier::Apply() const {
    for (const ControllerEvents& kept : events) {
        for (const auto& [clipName, stored] : kept.clips) {
            if (!kept.controller->FindClip(clipName)) {
                Platform::Log::Warning(fmt::format("{}: controller {} has no clip {} for its {} events", name,
                                                   kept.controller->name, clipName, stored.size()));
            }
        }
    }
}

// Counts stored events, including those of clips that the controller lacks.
int AnimationEventsApplier::EventCount() const {
    int count = 0;
    for (const ControllerEvents& kept : events) {
        for (const auto& [clipName, stored] : kept.clips) {
            count += static_cast<int>(stored.size());
        }
    }
    return count;
}

// The result is true whatever ApplyToAll finds; unknown clips show up only as warnings in the log.
bool AnimationEventApplierContentData::ValidateDataOnPreprocess() const {
    ApplyToAll();
    return true;
}

void AnimationEventApplierContentData::ApplyToAll() const {
    for (const AnimationEventsApplier& applier : animationEvents) {
        applier.Apply();
    }
}
