/*
 * Takes an event from a caller to the registered back-ends. LogEvent records the request, makes
 * sure a schema is loaded, looks the name up, builds the final parameter list, and then passes
 * that one list to the console line, the recent-events queue and the wrappers. Prepare has to run
 * first, since events are dropped until it has. Loading and lookup problems go through
 * NotifyException instead of being thrown, and the attempt counter shared by Prepare and
 * EnsureSchema limits how often loading is retried.
 */
#include "framework/managers/AnalyticsManager.h"

#include "framework/utils/PreferencesWrapper.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <exception>

namespace Vog::Managers {
namespace {

using Services::Analytics::Params;

// What an empty or failing value becomes. A string object, not a literal: g++ 12 at -O3 warns falsely
// of assigning a literal here.
const std::string REPAIRED_VALUE(1, ' ');

// Keeps keys unique: a known key gets the new value but stays at its old position, and a new key
// goes to the end. BuildParameters relies on this to let a later value win without changing the
// order.
void SetParameter(Params& params, std::string key, std::string value) {
    const auto found =
        std::find_if(params.begin(), params.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found != params.end()) {
        found->second = std::move(value);
    } else {
        params.emplace_back(std::move(key), std::move(value));
    }
}

} // namespace

void AnalyticsManager::LogStartupMarker(std::string_view /*marker*/) {}

void AnalyticsManager::Prepare() {
    analyticsEventsPrepAttempts = 0;
    PrepareAnalyticsEvents();
    // Set even when the schema failed to load. LogEvent then still records what callers send, and
    // the next events can use up the remaining loading attempts.
    prepared = true;
}

// Wrappers receive events in the order they were added here. The manager takes ownership, and a
// null wrapper is ignored.
AnalyticsManager&
AnalyticsManager::AddAnalyticsSDK(std::unique_ptr<Services::Analytics::AnalyticsSdkWrapperBase> wrapper) {
    if (wrapper) {
        sdkWrappers.push_back(std::move(wrapper));
    }
    return *this;
}

AnalyticsManager& AnalyticsManager::SetCurrentParamValueFunc(ParamValueFunc func) {
    getCurrentParamValue = std::move(func);
    return *this;
}

// Counts the attempt before reading, so a failed one is used up too. The three ways to fail are a
// missing asset, an empty text and a text that Parse refuses, each with its own report.
void AnalyticsManager::PrepareAnalyticsEvents() {
    ++analyticsEventsPrepAttempts;
    const std::string path(SCHEMA_PATH);
    const std::optional<std::string> text = Platform::Resources::LoadText(path);
    std::string error;
    if (!text) {
        NotifyException(path + " - not found in Resources");
    } else if (text->empty()) {
        NotifyException(path + " - is empty or invalid");
    } else if (auto parsed = Services::Analytics::AnalyticsSchema::Parse(*text, error)) {
        // Assigned only after a successful parse, so a failed reload leaves a schema loaded
        // earlier in place.
        schema = std::move(parsed);
    } else {
        NotifyException(path + " - is empty or invalid: " + error);
    }
    if (!schema) {
        NotifyException(
            Platform::Format("PrepareAnalyticsEvents, preparing analytics events failed ({0} attempt)",
                             analyticsEventsPrepAttempts));
    }
}

// Three loading attempts in a run at most, the one at preparation included: a schema that is missing
// stays missing, and reading the disk for every event would not bring it back.
bool AnalyticsManager::EnsureSchema() {
    // If preparation fails as attempt 1, the next two events make attempts 2 and 3, and later
    // events find the limit reached and return without reading.
    if (!schema && analyticsEventsPrepAttempts < ANALYTICS_EVENTS_PREP_MAX_ATTEMPTS) {
        PrepareAnalyticsEvents();
    }
    return schema.has_value();
}

void AnalyticsManager::LogEvent(std::string name, Params extraParameters) {
    if (!prepared || eventsMuted) {
        return;
    }
    // Recorded ahead of the schema checks, so an event with an unknown name, or one sent while no
    // schema is loaded, still shows up in LoggedEvents. The parameters are copied here because
    // BuildParameters consumes them below.
    loggedEvents.push_back({name, extraParameters});
    if (!EnsureSchema()) {
        return;
    }
    const Services::Analytics::EventData* entry = schema->Find(name);
    if (!entry) {
        Platform::Log::Error("Unknown analytics event " + name);
        NotifyException("LogEvent, EventNameInvalid " + name);
        return;
    }
    // From here on the console, the recent events and the back-ends share this finished list. The
    // first two filter out the device id themselves, while the wrappers receive it if it is
    // present.
    const Params params = BuildParameters(name, *entry, std::move(extraParameters));
    WriteConsoleLine(name, params);
    Remember(name, params);
    for (const auto& wrapper : sdkWrappers) {
        wrapper->LogEvent(name, params);
    }
}

void AnalyticsManager::LogEvent(std::string name, std::string paramKey, std::string paramValue) {
    LogEvent(std::move(name), Params{{std::move(paramKey), std::move(paramValue)}});
}

// Works in three passes: globals in schema order, then the caller's values, then the repair of
// empty ones. With schema parameters level and coins, globals "3" and "", and a caller's coins "7"
// and door "2", the result is level 3, coins 7, door 2.
AnalyticsManager::Params AnalyticsManager::BuildParameters(const std::string& name,
                                                           const Services::Analytics::EventData& entry,
                                                           Params extraParameters) const {
    Params params;
    for (const std::string& parameter : entry.parameters) {
        std::string value;
        try {
            value = getCurrentParamValue ? getCurrentParamValue(parameter) : std::string();
        } catch (const std::exception& exception) {
            // One failing global costs only its own value; the loop goes on and the event is still
            // sent.
            NotifyException("Wrong value of analytics param " + parameter + ": " + exception.what());
            value = REPAIRED_VALUE;
        }
        SetParameter(params, parameter, std::move(value));
    }
    for (auto& [key, value] : extraParameters) {
        SetParameter(params, std::move(key), std::move(value));
    }
    // The repair must come last: a global that is empty but overridden by the caller needs no
    // report, while an empty value from the caller replaces a good global and has to be caught
    // here.
    for (auto& [key, value] : params) {
        if (value.empty()) {
            NotifyException(
                "Event " + name + " has empty (\"\") or null parameter value for parameter " + key +
                ". It will be 'fixed' by replacing \"\"/null with \" \", but, yeah, something may "
                "be wrong.");
            value = REPAIRED_VALUE;
        }
    }
    return params;
}

void AnalyticsManager::WriteConsoleLine(const std::string& name, const Params& params) const {
    if (!consoleLogEnabled) {
        return;
    }
    std::string line = std::string(CONSOLE_TAG) + "log: " + name;
    // The debug preference only adds the parameters to the line. Whether a line is written at all
    // depends on consoleLogEnabled.
    if (IsAnalyticsDebugActive()) {
        line += ":\n";
        for (const auto& [key, value] : Services::Analytics::WithoutDeviceId(params)) {
            line += key + ": " + value + "\n";
        }
    }
    Platform::Log::Info(line);
}

void AnalyticsManager::Remember(const std::string& name, const Params& params) {
    recentEvents.push_back({name, Services::Analytics::WithoutDeviceId(params)});
    // Each call adds one entry, so removing one is enough to restore the limit: the eleventh event
    // pushes out the first.
    if (recentEvents.size() > RECENT_EVENTS) {
        recentEvents.pop_front();
    }
}

void AnalyticsManager::LeaveBreadcrumb(const std::string& breadcrumb) {
    for (const auto& wrapper : sdkWrappers) {
        wrapper->LeaveBreadcrumb(breadcrumb);
    }
}

void AnalyticsManager::ApplicationPaused(bool paused) {
    for (const auto& wrapper : sdkWrappers) {
        wrapper->ApplicationPaused(paused);
    }
}

void AnalyticsManager::NotifyException(std::string_view message) {
    Platform::Log::Exception(message);
}

bool AnalyticsManager::IsAnalyticsDebugActive() const {
    return Utils::PreferencesWrapper::GetBool(DEBUG_ACTIVE_KEY, false);
}

void AnalyticsManager::SetAnalyticsDebugActive(bool active) {
    Utils::PreferencesWrapper::SetBool(DEBUG_ACTIVE_KEY, active, true);
}

std::vector<std::string> AnalyticsManager::SdkWrapperNames() const {
    std::vector<std::string> names;
    for (const auto& wrapper : sdkWrappers) {
        names.push_back(wrapper->Name());
    }
    return names;
}

} // namespace Vog::Managers
