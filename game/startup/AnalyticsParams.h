#pragma once
// AnalyticsParams: the values of the analytics schema's global parameters, read from the game's
// current state at the moment an event is sent.

#include <string>
#include <string_view>

class AnalyticsParams {
public:
    // Every value as text; a name the game does not know yields the empty text.
    static std::string GetCurrentValue(std::string_view name);
};
