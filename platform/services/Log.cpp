/*
 * Counts each line by level, prints it to stderr without rich-text tags when the console is on,
 * then passes the unchanged text to the registered sinks. Counts, sinks and the console switch
 * share one function-local state built at first use, so logging does not depend on static
 * initialisation order. LogCapture uses the same sink list: it registers itself on construction
 * and unregisters when destroyed.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace Platform {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    bool console = true;
    std::array<std::uint64_t, 4> counts{};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "Warning: ";
    case LogLevel::Error:
        return "Error: ";
    case LogLevel::Exception:
        return "Exception: ";
    }
    return "";
}

// The tags of our rich text and the ones log lines written for other engines carry.
bool IsMarkupTag(std::string_view inside) {
    static const std::set<std::string_view, std::less<>> names{"color", "b", "i", "u", "s", "size", "sprite"};
    if (!inside.empty() && inside.front() == '/') {
        inside.remove_prefix(1);
    }
    // Cuts off a value or attributes: "color=red" is looked up as "color". The lookup is
    // case-sensitive.
    const std::string_view name = inside.substr(0, inside.find_first_of("= "));
    return names.contains(name);
}

} // namespace

std::string Log::WithoutMarkup(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', at)) {
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            break;
        }
        // A "<" that opens no tag is text, and a tag may still follow it.
        const bool tag = IsMarkupTag(text.substr(open + 1, close - open - 1));
        // In "a < b <b>x" the first "<" pairs with the ">" at 8; the text between starts with a
        // space and names no tag, so "a <" is kept and the search resumes at 3. "<b>" is then
        // dropped, giving "a < b x".
        plain.append(text.substr(at, open - at + (tag ? 0 : 1)));
        at = tag ? close + 1 : open + 1;
    }
    plain.append(text.substr(at));
    return plain;
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    ++state.counts[static_cast<std::size_t>(level)];
    const std::string line(text);
    if (state.console) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), WithoutMarkup(line).c_str());
    }
    // A sink may add or remove sinks; iterate over a copy.
    const auto sinks = state.sinks;
    // A sink removed by an earlier one during this loop still gets this line; one added here
    // misses it.
    for (const auto& [token, sink] : sinks) {
        sink(level, line);
    }
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.sinks.emplace_back(state.nextToken, std::move(sink));
    // Tokens are not reused after a removal, so a stale one removes nothing.
    return state.nextToken++;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleOutput(bool enabled) { State().console = enabled; }

std::uint64_t Log::Count(LogLevel level) { return State().counts[static_cast<std::size_t>(level)]; }

void Log::ResetCounts() { State().counts = {}; }

// The sink holds `this`, so the object must stay where it is. `silenced` is set only if the
// console was on, so a nested capture does not switch it back on while the outer one still lives.
LogCapture::LogCapture(bool silenceConsole)
    : token(Log::AddSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); })),
      silenced(silenceConsole && State().console) {
    if (silenced) {
        Log::SetConsoleOutput(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token);
    if (silenced) {
        Log::SetConsoleOutput(true);
    }
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::CountOf(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [level](const Line& line) { return line.level == level; }));
}

} // namespace Platform
