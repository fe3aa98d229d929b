/*
 * Reads a layout's events into an ordered list and turns a trigger, by position or by name, into a
 * call to AnalyticsManager::Send. ReadEvents fills the list that both triggers look into, so an
 * index matches nothing before it has run.
 */
#include "framework/managers/AnalyticsHelper.h"

#include "platform/services/Log.h"

#include <algorithm>

namespace Vog::Managers {

void AnalyticsHelper::TriggerAnalyticsEvent(int eventIndex) const {
    if (eventIndex < 0 || static_cast<std::size_t>(eventIndex) >= eventNamesWithParams.size()) {
        return;
    }
    const auto& [name, params] = eventNamesWithParams[static_cast<std::size_t>(eventIndex)];
    AnalyticsManager::Send(name, params);
}

// When a name stands in the list twice, the first entry supplies the parameters.
void AnalyticsHelper::TriggerAnalyticsEvent(std::string_view eventName) const {
    const auto found = std::find_if(eventNamesWithParams.begin(), eventNamesWithParams.end(),
                                    [eventName](const auto& entry) { return entry.first == eventName; });
    AnalyticsManager::Send(eventName,
                           found == eventNamesWithParams.end() ? AnalyticsManager::Params{} : found->second);
}

// Entries are appended and the list is not cleared, so after a second call the new events take the
// indices that follow the earlier ones.
void AnalyticsHelper::ReadEvents(const Platform::Json& events, std::string_view where) {
    if (!events.is_object()) {
        Platform::Log::Error(std::string(where) + ": eventNamesWithParams must be an object of events");
        return;
    }
    for (const auto& [name, params] : events.items()) {
        if (!params.is_object()) {
            Platform::Log::Error(std::string(where) + ": the parameters of " + name + " must be an object");
            // A refused event takes no place in the list: if the second of three is refused, index
            // 1 sends the third. A refused parameter, in contrast, leaves its event in.
            continue;
        }
        AnalyticsManager::Params read;
        for (const auto& [key, value] : params.items()) {
            if (value.is_string()) {
                read.emplace_back(key, value.get<std::string>());
            } else {
                Platform::Log::Error(std::string(where) + ": parameter " + key + " of " + name +
                                     " must be a text");
            }
        }
        eventNamesWithParams.emplace_back(name, std::move(read));
    }
}

} // namespace Vog::Managers
