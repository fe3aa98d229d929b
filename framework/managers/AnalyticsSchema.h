#pragma once
// AnalyticsSchema: the events the game may send and the global parameters each carries, read from
// the text asset "Services/analyticsSchema" ({"events": [{"name": ..., "parameters": [...]}]}).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Services::Analytics {

struct EventData {
    std::string name;
    std::vector<std::string> parameters;
};

struct AnalyticsSchema {
    std::vector<EventData> events;

    // The first entry of that exact name (case counts), or none.
    const EventData* Find(std::string_view name) const;

    // Why the text is no schema goes to `error`; a wrong member type is refused, not guessed at.
    static std::optional<AnalyticsSchema> Parse(std::string_view text, std::string& error);
};

} // namespace Vog::Services::Analytics
