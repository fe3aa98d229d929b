#pragma once
// The analytics back-ends. Every finished event goes to each registered wrapper; this build has no
// network and no service keys, so the event-analytics back-end is a local JSON-lines file in the data
// directory that a developer can read. The device id never reaches that file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vog::Services::Analytics {

// Parameter name and value, in the order they were set.
using Params = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view DEVICE_ID_PARAM = "deviceID";

// The parameters as a log may show them: everything but the device id.
Params WithoutDeviceId(const Params& params);

// Every operation of the base does nothing: a back-end without a package behind it is this.
class AnalyticsSdkWrapperBase {
public:
    explicit AnalyticsSdkWrapperBase(std::string name) : name(std::move(name)) {}
    virtual ~AnalyticsSdkWrapperBase() = default;

    const std::string& Name() const { return name; }

    virtual void ApplicationPaused(bool /*pause*/) {}
    virtual void LeaveBreadcrumb(const std::string& /*breadcrumb*/) {}
    // `parameters` is empty when the event carries none.
    virtual void LogEvent(const std::string& /*eventName*/, const Params& /*parameters*/) {}

private:
    std::string name;
};

// One line per event, {"event": name, "parameters": {...}}, appended to analytics.jsonl. Before a line
// would take the file past MAX_BYTES the file becomes analytics.jsonl.1 (replacing the one before), so
// the log never holds more than two files' worth.
class EventAnalyticsSdkWrapper : public AnalyticsSdkWrapperBase {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr std::string_view PREVIOUS_SUFFIX = ".1";
    static constexpr std::uintmax_t MAX_BYTES = 1024 * 1024;

    // The file lives in `directory` (the data directory in the game).
    explicit EventAnalyticsSdkWrapper(std::filesystem::path directory);

    void LogEvent(const std::string& eventName, const Params& parameters) override;

    std::filesystem::path FilePath() const { return directory / FILE_NAME; }
    std::filesystem::path PreviousFilePath() const;

    // The line written for an event, newline included.
    static std::string Line(const std::string& eventName, const Params& parameters);

private:
    std::filesystem::path directory;
};

} // namespace Vog::Services::Analytics
