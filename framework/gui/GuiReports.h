#pragma once
// What the interface tells analytics: its events (only once analytics is up, which the privacy step
// precedes) and the non-fatal problems a crash reporter would collect.

#include "framework/managers/AnalyticsManager.h"
#include "platform/services/Log.h"

#include <string>
#include <string_view>

namespace Vog::Gui {

inline void SendGuiEvent(std::string_view name, const std::string& elementName) {
    if (Managers::AnalyticsManager* analytics = Managers::AnalyticsManager::InstanceIfPresent()) {
        analytics->LogEvent(std::string(name), {{"name", elementName}});
    }
}

inline void ReportNonFatal(std::string_view message) {
    // For the crash reporter, not for the player: no error in the log.
    Platform::Log::Info("Non-fatal exception: " + std::string(message));
}

} // namespace Vog::Gui
