#pragma once
// The engine log: four levels, pluggable sinks, and counts the automation dump reports.
// Sinks get the text unchanged, colour tags included (a console screen can show them); the terminal
// gets it without the markup, which would only be noise there.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns a token for RemoveSink. The console sink (stderr) is installed by default.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetConsoleOutput(bool enabled);
    // The text as the terminal shows it: without rich-text tags (<color=red>, </color>, <b>, ...).
    static std::string WithoutMarkup(std::string_view text);

    static std::uint64_t Count(LogLevel level);
    static void ResetCounts();
};

// Records every line written while it lives; tests assert on what the code logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t CountOf(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int token;
    bool silenced;
};

} // namespace Platform
