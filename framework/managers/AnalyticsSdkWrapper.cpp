/*
 * Writes finished events as JSON lines to a local file that is rotated by size. LogEvent builds
 * the line first, because its length decides whether the current file is moved aside before the
 * line is appended.
 */
#include "framework/managers/AnalyticsSdkWrapper.h"

#include "platform/services/Files.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

namespace Vog::Services::Analytics {

Params WithoutDeviceId(const Params& params) {
    Params shown;
    std::copy_if(params.begin(), params.end(), std::back_inserter(shown),
                 [](const auto& entry) { return entry.first != DEVICE_ID_PARAM; });
    return shown;
}

EventAnalyticsSdkWrapper::EventAnalyticsSdkWrapper(std::filesystem::path directory)
    : AnalyticsSdkWrapperBase("EventAnalyticsSdkWrapper"), directory(std::move(directory)) {}

std::filesystem::path EventAnalyticsSdkWrapper::PreviousFilePath() const {
    std::filesystem::path previous = FilePath();
    // Appends to the file name itself; the / operator would make the suffix a separate path
    // component.
    previous += PREVIOUS_SUFFIX;
    return previous;
}

std::string EventAnalyticsSdkWrapper::Line(const std::string& eventName, const Params& parameters) {
    // Starts as an object so that an event without parameters is written with {} and not null.
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    for (const auto& [key, value] : WithoutDeviceId(parameters)) {
        shown[key] = value;
    }
    // Replacement, not an exception, for text that is not UTF-8: a bad level name must not stop the log.
    const nlohmann::ordered_json line{{"event", eventName}, {"parameters", shown}};
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void EventAnalyticsSdkWrapper::LogEvent(const std::string& eventName, const Params& parameters) {
    const std::string line = Line(eventName, parameters);
    const std::filesystem::path path = FilePath();
    // The line counts towards the limit: 1048500 bytes plus a line of 100 exceed 1048576, so the
    // file is renamed first, while an exact fit is still appended. With no file there is nothing
    // to rename, and even an oversized line is written.
    if (Platform::Files::Size(path) + line.size() > MAX_BYTES && Platform::Files::Exists(path)) {
        Platform::Files::Rename(path, PreviousFilePath());
    }
    Platform::Files::AppendText(path, line);
}

} // namespace Vog::Services::Analytics
