#pragma once
// AnalyticsManager: the analytics gate. For now it keeps, in memory, the SDK wrappers registered by
// name and every event it was given, in order, so start-up can be checked; nothing is sent anywhere.
// The schema, the wrappers themselves and the real gate come with the analytics events.

#include "framework/managers/Manager.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vog::Managers {

class AnalyticsManager : public Manager<AnalyticsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::AnalyticsManager";

    // Parameter name and value, in the order given.
    using Params = std::vector<std::pair<std::string, std::string>>;

    struct LoggedEvent {
        std::string name;
        Params params;
        bool operator==(const LoggedEvent&) const = default;
    };

    // Start-up passes the moments it reaches; only the moments are fixed, so nothing is recorded.
    static void LogStartupMarker(std::string_view marker);

    void RegisterSdkWrapper(std::string wrapperName);
    void LogEvent(std::string name, Params params = {});
    // LogEvent on the instance; dropped (with the instance's error in the log) when there is none.
    static void Send(std::string_view name, Params params = {}) {
        if (AnalyticsManager* analytics = Instance()) {
            analytics->LogEvent(std::string(name), std::move(params));
        }
    }

    const std::vector<std::string>& SdkWrappers() const { return sdkWrappers; }
    const std::vector<LoggedEvent>& LoggedEvents() const { return loggedEvents; }

private:
    std::vector<std::string> sdkWrappers;
    std::vector<LoggedEvent> loggedEvents;
};

} // namespace Vog::Managers
