#pragma once
// AnalyticsManager: the analytics gate. Every event the game reports is checked against the schema,
// given the schema's global parameters from the game's state with the caller's parameters over them,
// repaired where a value is empty, and handed to every registered back-end in order. Analytics never
// raises into its caller: problems become non-fatal reports in the log and the event is dropped or
// repaired. The last ten finished events stay in memory for the state dump.

#include "framework/managers/AnalyticsSchema.h"
#include "framework/managers/AnalyticsSdkWrapper.h"
#include "framework/managers/Manager.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vog::Managers {

class AnalyticsManager : public Manager<AnalyticsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::AnalyticsManager";
    static constexpr std::string_view SCHEMA_PATH = "Services/analyticsSchema";
    static constexpr std::string_view DEBUG_ACTIVE_KEY = "isAnalyticsDebugActive";
    static constexpr std::string_view CONSOLE_TAG = "VOG.AE ";
    // Loading the schema is tried this many times in a run, the first at preparation included.
    static constexpr int ANALYTICS_EVENTS_PREP_MAX_ATTEMPTS = 3;
    static constexpr std::size_t RECENT_EVENTS = 10;

    using Params = Services::Analytics::Params;
    using ParamValueFunc = std::function<std::string(std::string_view)>;

    struct LoggedEvent {
        std::string name;
        Params params;
        bool operator==(const LoggedEvent&) const = default;
    };

    // Start-up passes the moments it reaches; only the moments are fixed, so nothing is recorded.
    static void LogStartupMarker(std::string_view marker);

    // The command line's --analytics-log: every event's console line also goes to the engine log.
    static void SetConsoleLogEnabled(bool enabled) { consoleLogEnabled = enabled; }

    void Prepare() override;

    AnalyticsManager& AddAnalyticsSDK(std::unique_ptr<Services::Analytics::AnalyticsSdkWrapperBase> wrapper);
    // The game's global parameter values; until one is set every global is empty (and repaired).
    AnalyticsManager& SetCurrentParamValueFunc(ParamValueFunc func);

    void LogEvent(std::string name, Params extraParameters = {});
    void LogEvent(std::string name, std::string paramKey, std::string paramValue);
    // LogEvent on the instance; dropped (with the instance's error in the log) when there is none.
    static void Send(std::string_view name, Params params = {}) {
        if (AnalyticsManager* analytics = Instance()) {
            analytics->LogEvent(std::string(name), std::move(params));
        }
    }

    void LeaveBreadcrumb(const std::string& breadcrumb);
    void ApplicationPaused(bool paused);

    // A non-fatal problem for the crash reporter: an exception-level line in the log.
    static void NotifyException(std::string_view message);

    bool IsAnalyticsDebugActive() const;
    void SetAnalyticsDebugActive(bool active);

    // While muted every event is dropped.
    bool EventsMuted() const { return eventsMuted; }
    void SetEventsMuted(bool muted) { eventsMuted = muted; }

    bool HasSchema() const { return schema.has_value(); }
    int SchemaPrepAttempts() const { return analyticsEventsPrepAttempts; }
    std::vector<std::string> SdkWrapperNames() const;
    // Every event a caller sent while the gate was open (prepared, not muted), with the caller's own
    // parameters: what the game asked to report, whatever the schema then made of it.
    const std::vector<LoggedEvent>& LoggedEvents() const { return loggedEvents; }
    // The last RECENT_EVENTS events handed to the back-ends, oldest first, without the device id.
    const std::deque<LoggedEvent>& RecentEvents() const { return recentEvents; }

private:
    void PrepareAnalyticsEvents();
    bool EnsureSchema();
    Params BuildParameters(const std::string& name, const Services::Analytics::EventData& entry,
                           Params extraParameters) const;
    void WriteConsoleLine(const std::string& name, const Params& params) const;
    void Remember(const std::string& name, const Params& params);

    static inline bool consoleLogEnabled = false;

    bool prepared = false;
    bool eventsMuted = false;
    int analyticsEventsPrepAttempts = 0;
    std::optional<Services::Analytics::AnalyticsSchema> schema;
    ParamValueFunc getCurrentParamValue;
    std::vector<std::unique_ptr<Services::Analytics::AnalyticsSdkWrapperBase>> sdkWrappers;
    std::vector<LoggedEvent> loggedEvents;
    std::deque<LoggedEvent> recentEvents;
};

} // namespace Vog::Managers
