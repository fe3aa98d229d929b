/*
 * Turns the schema text into a list of events and looks events up by name. Parse checks the outer
 * object and hands each entry to ReadEvent, which either returns a complete event or fills in the
 * error. A single bad entry rejects the whole text, so a caller gets a full schema or none.
 */
#include "framework/managers/AnalyticsSchema.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Vog::Services::Analytics {
namespace {

using Json = nlohmann::ordered_json;

std::optional<EventData> ReadEvent(const Json& entry, std::string& error) {
    // The blank iterator only fills the variable when the entry is no object; the test below stops
    // at is_object before comparing it.
    const auto name = entry.is_object() ? entry.find("name") : Json::const_iterator{};
    if (!entry.is_object() || name == entry.end() || !name->is_string()) {
        error = "every event needs a text \"name\"";
        return std::nullopt;
    }
    EventData event{name->get<std::string>(), {}};
    const auto parameters = entry.find("parameters");
    // An event may leave out "parameters" or give an empty list; both yield an event without
    // globals.
    if (parameters == entry.end()) {
        return event;
    }
    const bool allTexts = parameters->is_array() && std::all_of(parameters->begin(), parameters->end(),
                                                                [](const Json& p) { return p.is_string(); });
    if (!allTexts) {
        error = "\"parameters\" of " + event.name + " must be a list of texts";
        return std::nullopt;
    }
    for (const Json& parameter : *parameters) {
        event.parameters.push_back(parameter.get<std::string>());
    }
    return event;
}

} // namespace

// The pointer refers into the events vector, so it holds only while the schema lives and its list
// is unchanged.
const EventData* AnalyticsSchema::Find(std::string_view name) const {
    const auto found = std::find_if(events.begin(), events.end(),
                                    [name](const EventData& event) { return event.name == name; });
    return found == events.end() ? nullptr : &*found;
}

std::optional<AnalyticsSchema> AnalyticsSchema::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const Json json = Json::parse(text, nullptr, false);
    // The order matters: indexing a const object with a missing key is undefined in this library,
    // so contains has to come first.
    if (json.is_discarded() || !json.is_object() || !json.contains("events") || !json["events"].is_array()) {
        error = "expected one object with the list \"events\"";
        return std::nullopt;
    }
    AnalyticsSchema schema;
    for (const Json& entry : json["events"]) {
        auto event = ReadEvent(entry, error);
        if (!event) {
            return std::nullopt;
        }
        schema.events.push_back(std::move(*event));
    }
    return schema;
}

} // namespace Vog::Services::Analytics
