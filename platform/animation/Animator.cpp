/*
 * Reads animator controllers from JSON and passes set triggers on to listeners. Read takes the
 * parameters, states and clips in turn through ReadList, which adds an empty element and has a
 * reader fill it. The first bad entry is logged by Refuse, and its false travels back up until
 * Read drops the half-filled controller. Once loaded, entries are found by name, and SetTrigger
 * raises its event only for a trigger the controller declares.
 */
#include "platform/animation/Animator.h"

#include "platform/core/Object.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <fmt/format.h>

namespace Platform {
namespace {


// Optional members keep their defaults; one of the wrong kind is a problem.
template <class T> bool TakeOptional(const Json& json, const char* key, T& out) {
    // An absent key passes without touching `out`, so the caller's default stands.
    return !json.contains(key) || TakeIfSuited(json, key, out);
}

// Returns false so that a reader can log and fail in one expression, as in `good || Refuse(...)`.
bool Refuse(std::string_view sourceName, std::string_view field, std::string_view why) {
    Log::Error(fmt::format("{}: {}: {}", sourceName, field, why));
    return false;
}

bool ReadParameter(const Json& entry, std::string_view where, AnimatorParameter& parameter) {
    std::string type;
    if (!entry.is_object() || !TakeIfSuited(entry, "name", parameter.name)) {
        return Refuse(where, "name", "expected a text");
    }
    // A missing type, one that is not a text and an unknown name all end as nullopt, so one
    // message covers the three.
    const auto parsed =
        TakeIfSuited(entry, "type", type) ? EnumNames<AnimatorParameterType>::Parse(type) : std::nullopt;
    if (!parsed) {
        return Refuse(where, "type", "expected Float, Int, Bool or Trigger");
    }
    parameter.type = *parsed;
    return true;
}

} // namespace

bool AnimationEvent::Read(const Json& entry, std::string_view where, AnimationEvent& event) {
    // Zero is allowed, for an event on the clip's first moment; time and functionName are the two
    // required members.
    if (!entry.is_object() || !TakeIfSuited(entry, "time", event.time) || event.time < 0) {
        return Refuse(where, "time", "expected seconds from the clip's start");
    }
    if (!TakeIfSuited(entry, "functionName", event.functionName)) {
        return Refuse(where, "functionName", "expected a text");
    }
    // Stops at the first member of the wrong kind. The event may be partly filled by then, so a
    // caller must not use it after false.
    const bool good = TakeOptional(entry, "stringParameter", event.stringParameter) &&
                      TakeOptional(entry, "intParameter", event.intParameter) &&
                      TakeOptional(entry, "floatParameter", event.floatParameter) &&
                      TakeOptional(entry, "objectReferenceParameter", event.objectReferenceParameter);
    return good ||
           Refuse(where, "parameters", "expected a text, a whole number, a number and a content path");
}

namespace {

bool ReadClip(const Json& entry, std::string_view where, AnimationClip& clip) {
    if (!entry.is_object() || !TakeIfSuited(entry, "name", clip.name)) {
        return Refuse(where, "name", "expected a text");
    }
    // Written as a negated test so that a NaN is refused too, which `length <= 0` would let
    // through.
    if (!TakeIfSuited(entry, "length", clip.length) || !(clip.length > 0)) {
        return Refuse(where, "length", "expected a positive number of seconds");
    }
    // A clip without events is valid: a missing list reads as an empty one. Events keep the order
    // they have in the content; they are not sorted by time here.
    const Json events = entry.value("events", Json::array());
    if (!events.is_array()) {
        return Refuse(where, "events", "expected an array");
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        AnimationEvent& event = clip.events.emplace_back();
        // The place grows with the nesting, so a bad event is logged as, for example, `source:
        // clips[2].events[0]`.
        if (!AnimationEvent::Read(events[i], fmt::format("{}.events[{}]", where, i), event)) {
            return false;
        }
    }
    return true;
}

// Reads json[key], an array, one entry at a time.
template <class T, class ReadEntry>
bool ReadList(const Json& json, const char* key, std::string_view sourceName, std::vector<T>& out,
              ReadEntry readEntry) {
    // A missing list counts as empty, so a controller needs nothing but its name.
    const Json list = json.value(key, Json::array());
    if (!list.is_array()) {
        return Refuse(sourceName, key, "expected an array");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The element is added before it is read, so a refused one stays half-filled at the end of
        // `out` and the whole result has to be thrown away.
        if (!readEntry(list[i], fmt::format("{}: {}[{}]", sourceName, key, i), out.emplace_back())) {
            return false;
        }
    }
    return true;
}

bool ReadState(const Json& entry, std::string_view where, std::string& state) {
    // The text is stored and tested in one expression; an empty name is refused just like an entry
    // that is no text.
    return (entry.is_string() && !(state = entry.get<std::string>()).empty()) ||
           Refuse(where, "state", "expected a state's name");
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::Read(const Json& json, std::string_view sourceName) {
    auto controller = std::make_shared<AnimatorController>();
    if (!json.is_object() || !TakeIfSuited(json, "name", controller->name)) {
        Refuse(sourceName, "name", "expected an object with the controller's name");
        return nullptr;
    }
    // The lists are read in this order and the first failure skips the rest, so one load logs at
    // most one bad entry.
    const bool good = ReadList(json, "parameters", sourceName, controller->parameters, ReadParameter) &&
                      ReadList(json, "states", sourceName, controller->states, ReadState) &&
                      ReadList(json, "clips", sourceName, controller->clips, ReadClip);
    return good ? controller : nullptr;
}

// The content path doubles as the source name in the log.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view contentPath) {
    const auto json = Resources::LoadJson(contentPath);
    return json ? Read(*json, contentPath) : nullptr;
}

// Reading does not check for repeated names; the first match is the one found. The pointer goes
// into the vector, so it lasts only until the parameters change.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [parameterName](const auto& p) { return p.name == parameterName; });
    return found != parameters.end() ? &*found : nullptr;
}

bool AnimatorController::HasState(std::string_view stateName) const {
    return std::find(states.begin(), states.end(), stateName) != states.end();
}

// Changes made through this pointer reach every animator sharing the controller.
AnimationClip* AnimatorController::FindClip(std::string_view clipName) {
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [clipName](const auto& clip) { return clip.name == clipName; });
    return found != clips.end() ? &*found : nullptr;
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    // The other overload only searches, so casting const away here writes nothing.
    return const_cast<AnimatorController*>(this)->FindClip(clipName);
}

void Animator::SetTrigger(const std::string& triggerName) {
    const AnimatorParameter* parameter =
        runtimeAnimatorController ? runtimeAnimatorController->FindParameter(triggerName) : nullptr;
    // A parameter of another type with the same name does not count, and having no controller ends
    // here as well. Nothing is remembered, so setting a trigger twice raises the event twice.
    if (!parameter || parameter->type != AnimatorParameterType::Trigger) {
        Log::Warning(fmt::format("Animator on '{}' has no trigger '{}'", GetObject().Path(), triggerName));
        return;
    }
    onTriggerSet.Raise(triggerName);
}

} // namespace Platform
