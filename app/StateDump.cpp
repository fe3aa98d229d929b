/*
 * Gathers the running game's state into one JSON object and reads single values back out of it.
 * Build writes the engine's own fields first, then calls each section registered through
 * AddSection and merges or stores its result. Lookup works on a finished dump and needs no engine,
 * so one dump can serve several lookups.
 */
#include "app/StateDump.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Log.h"

#include <charconv>

namespace App {
namespace {

// What the engine's input layer made of this frame's fingers and keys.
StateDump::Json InputState(const Platform::Input& input) {
    StateDump::Json touches = StateDump::Json::array();
    for (const Platform::Touch& touch : input.Touches()) {
        touches.push_back({{"id", touch.fingerId},
                           {"phase", Platform::EnumNames<Platform::TouchPhase>::ToString(touch.phase)},
                           {"x", touch.position.x},
                           {"y", touch.position.y},
                           {"tap", touch.isTap}});
    }
    StateDump::Json keys = StateDump::Json::array();
    // Walks every named key, as the input is asked about one key at a time; a key without a name
    // can't show up here.
    for (const Platform::Key key : Platform::EnumNames<Platform::Key>::All()) {
        if (input.GetKey(key)) {
            keys.push_back(Platform::EnumNames<Platform::Key>::ToString(key));
        }
    }
    return {{"touches", touches}, {"keysHeld", keys}};
}

// Every sound source in the scenes, so a script can tell whether a sound is playing.
StateDump::Json AudioState(const Platform::Engine& engine) {
    StateDump::Json sources = StateDump::Json::array();
    for (const Platform::AudioSource* source : engine.FindObjectsOfType<Platform::AudioSource>()) {
        // A source without a clip gets an empty name, so the member is there in each entry.
        sources.push_back({{"object", source->GetObject().Path()},
                           {"clip", source->Clip() ? source->Clip()->name : ""},
                           {"state", source->StateName()},
                           {"time", source->Time()}});
    }
    return {{"sources", sources}};
}

} // namespace

void StateDump::AddSection(std::string name, Section section) {
    // Kept in order of registration, which is the order Build calls them in. Names aren't checked
    // for duplicates here; Build settles those.
    sections.emplace_back(std::move(name), std::move(section));
}

StateDump::Json StateDump::Build(Platform::Engine& engine) const {
    using Platform::Log;
    using Platform::LogLevel;
    const Platform::Clock& clock = engine.GetClock();
    Json state = Json::object();
    state["frame"] = clock.frameCount;
    state["time"] = clock.time;
    state["realTime"] = clock.unscaledTime;
    state["log"] = {{"errors", Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception)},
                    {"warnings", Log::Count(LogLevel::Warning)}};
    state["input"] = InputState(engine.GetInput());
    state["audio"] = AudioState(engine);
    for (const auto& [name, section] : sections) {
        // Sections run on every Build, so whatever their functions capture has to live as long as
        // the dump is used.
        Json value = section();
        // A feature may add members to one of the engine's own objects ("audio").
        const auto existing = state.find(name);
        // Two objects are merged one level deep: an "audio" section returning {"music": 1} joins
        // "sources", while one returning its own "sources" replaces the engine's. If either side
        // is not an object, the later value replaces the earlier one whole.
        if (existing != state.end() && existing->is_object() && value.is_object()) {
            existing->update(value);
        } else {
            state[name] = std::move(value);
        }
    }
    return state;
}

std::optional<StateDump::Json> StateDump::Lookup(const Json& state, std::string_view dottedPath) {
    // Steps through the tree by pointer, so only the value found is copied. An empty path gives
    // the whole state.
    const Json* node = &state;
    while (!dottedPath.empty()) {
        const auto dot = dottedPath.find('.');
        const std::string key(dottedPath.substr(0, dot));
        // "log.errors" gives the key "log" and leaves "errors"; the next round leaves nothing and
        // ends the loop. A member whose own name holds a dot can't be reached.
        dottedPath = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
        if (node->is_object()) {
            const auto found = node->find(key);
            if (found == node->end()) {
                return std::nullopt;
            }
            node = &*found;
        } else if (node->is_array()) {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key has to be an index within the array: "1x" stops before its end, "-1"
            // doesn't parse as unsigned, and 3 is past an array of three.
            if (error != std::errc{} || end != key.data() + key.size() || index >= node->size()) {
                return std::nullopt;
            }
            node = &(*node)[index];
        } else {
            // Path is left over but a plain value has nothing below it.
            return std::nullopt;
        }
    }
    // A member that holds null comes back as a JSON null, distinct from the nullopt of a path that
    // leads nowhere.
    return *node;
}

} // namespace App
