#include "framework/managers/AnalyticsManager.h"

namespace Vog::Managers {

void AnalyticsManager::LogStartupMarker(std::string_view /*marker*/) {}

void AnalyticsManager::RegisterSdkWrapper(std::string wrapperName) {
    sdkWrappers.push_back(std::move(wrapperName));
}

void AnalyticsManager::LogEvent(std::string name, Params params) {
    loggedEvents.push_back({std::move(name), std::move(params)});
}

} // namespace Vog::Managers
