#pragma once
// AnalyticsHelper: lets an interface element send analytics events configured in its layout
// ("eventNamesWithParams": {"ev_name": {"param": "value"}}), by position or by name.

#include "framework/managers/AnalyticsManager.h"
#include "platform/core/Component.h"
#include "platform/services/Json.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vog::Managers {

class AnalyticsHelper : public Platform::Component {
public:
    // Event names in the order the layout lists them, each with its parameters.
    std::vector<std::pair<std::string, AnalyticsManager::Params>> eventNamesWithParams;

    // An index outside the list sends nothing.
    void TriggerAnalyticsEvent(int eventIndex) const;
    // A name that is not configured is sent without parameters.
    void TriggerAnalyticsEvent(std::string_view eventName) const;

    // Reads the layout's object of events; members that are not texts are refused with `where` in the log.
    void ReadEvents(const Platform::Json& events, std::string_view where);
};

} // namespace Vog::Managers
