/*
 * Turns the argument list into an Options value and builds the texts that describe the flags. One
 * table, made by Flags(), drives both: ParseCommandLine looks a name up there and lets the entry's
 * setter parse and store the value, while Usage and HelpText walk the same entries in table order.
 * A new flag therefore needs a table entry and a place in Options, and the texts follow by
 * themselves. Parsing stops at the first argument that is unknown, lacks its value or has a value
 * its setter refuses, and gives back an error in place of the options.
 */
#include "app/CommandLine.h"

#include "platform/services/Numbers.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

namespace App {
namespace {

// Accepts a text only if the whole of it is the number: from_chars skips no leading space and
// stops at the first character it can't use, so "12px" leaves stop short of end and is refused.
// Empty text and values too big for T come back as errors; for the unsigned types used here a
// minus sign does too.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Numbers joined by `separator`, each a whole count of pixels.
template <std::size_t N> std::optional<std::array<float, N>> ParsePixels(const std::string& text, char separator) {
    std::array<float, N> values{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // The last number runs to the end of the text instead of to a separator. Too few parts
        // fail on the missing separator; too many end up in the last part, so "1,2,3,4,5" makes
        // ParseNumber refuse "4,5".
        const std::size_t end = i + 1 < N ? text.find(separator, start) : text.size();
        if (end == std::string::npos) {
            return std::nullopt;
        }
        const auto value = ParseNumber<std::uint32_t>(text.substr(start, end - start));
        if (!value) {
            return std::nullopt;
        }
        // A float holds whole numbers exactly up to 16777216, far above real pixel sizes.
        values[i] = static_cast<float>(*value);
        start = end + 1;
    }
    return values;
}

// A flag without a value name is a switch; its setter is called with an empty text.
struct Flag {
    std::string_view name;
    std::string_view value;
    std::string_view meaning;
    // Returns false to refuse the value, which ParseCommandLine reports as a bad value. For
    // switches the result is ignored.
    std::function<bool(Options&, const std::string&)> set;
};

// The member is set even when the text is empty and so refused; that does no harm because
// ParseCommandLine then drops the whole Options.
bool SetPath(std::optional<std::filesystem::path>& member, const std::string& value) {
    member = value;
    return !value.empty();
}

// Built on the first call and unchanged afterwards, so the pointers FindFlag hands out stay valid.
// The order here is the order in the usage and help texts.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags{
        {"--headless", "", "no window and no sound; every frame lasts the fixed frame time",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--data-dir", "DIR", "where saves and preferences live",
         [](Options& o, const std::string& v) { return SetPath(o.dataDir, v); }},
        {"--seed", "N", "seeds the shared random generator, so a run deals the same levels",
         [](Options& o, const std::string& v) {
             // Assigning to an optional yields that optional, so a failed parse leaves it empty
             // and reads as a refusal.
             return (o.seed = ParseNumber<std::uint32_t>(v)).has_value();
         }},
        {"--fixed-dt", "SECONDS", "the frame time of headless runs (above 0, at most 1; default 1/60)",
         [](Options& o, const std::string& v) {
             o.fixedDt = Platform::ParseDecimal(v);
             return o.fixedDt && *o.fixedDt > 0 && *o.fixedDt <= 1;
         }},
        {"--script", "FILE", "plays the commands of FILE, then exits",
         [](Options& o, const std::string& v) { return SetPath(o.script, v); }},
        {"--dump", "FILE", "writes the state dump at the end of the run",
         [](Options& o, const std::string& v) { return SetPath(o.dump, v); }},
        {"--screenshot", "FILE", "writes a PNG of the last frame at the end of the run",
         [](Options& o, const std::string& v) { return SetPath(o.screenshot, v); }},
        {"--frames", "N", "runs N frames (after the script, if any), then exits",
         [](Options& o, const std::string& v) {
             return (o.frames = ParseNumber<std::uint64_t>(v)).has_value();
         }},
        {"--showcase", "", "opens the engine showcase instead of the game",
         [](Options& o, const std::string&) { return o.showcase = true; }},
        {"--level", "LEVEL_ID", "starts that level of the catalogue in place of the main menu",
         [](Options& o, const std::string& v) { return !(o.level = v)->empty(); }},
        {"--policy-accepted", "", "starts as if the privacy policy had been accepted on an earlier run",
         [](Options& o, const std::string&) { return o.policyAccepted = true; }},
        {"--dev", "", "developer options: the console (back-quote key), its commands and key binds",
         [](Options& o, const std::string&) { return o.dev = true; }},
        {"--safe-area", "L,T,R,B", "the display's safe-area insets in pixels (desktop SDL reports none)",
         [](Options& o, const std::string& v) { return (o.safeArea = ParsePixels<4>(v, ',')).has_value(); }},
        {"--screen-size", "WxH", "the screen's size in pixels for headless and off-screen runs",
         [](Options& o, const std::string& v) {
             // ParsePixels lets zeros through, as insets need them; a screen must have an area, so
             // "0x600" parses but is refused here.
             o.screenSize = ParsePixels<2>(v, 'x');
             return o.screenSize && (*o.screenSize)[0] > 0 && (*o.screenSize)[1] > 0;
         }},
        {"--language", "NAME", "the device language the game sees (German, English, ...)",
         [](Options& o, const std::string& v) { return !(o.language = v)->empty(); }},
        {"--analytics-log", "", "also writes every analytics event to the console log",
         [](Options& o, const std::string&) { return o.analyticsLog = true; }},
        {"--bench-startup", "", "logs the time of each start-up step, exits once the window shows a frame",
         [](Options& o, const std::string&) { return o.benchStartup = true; }},
        {"--help", "", "shows this help and the level ids, then exits",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", "", "shows the game's version, then exits",
         [](Options& o, const std::string&) { return o.version = true; }},
    };
    return flags;
}

// Matches whole names only, with no prefixes and no "--seed=5" form; gives null for an unknown
// name.
const Flag* FindFlag(std::string_view name) {
    // -h is what most people try first.
    const std::string_view wanted = name == "-h" ? "--help" : name;
    const auto& flags = Flags();
    const auto found =
        std::find_if(flags.begin(), flags.end(), [wanted](const Flag& flag) { return flag.name == wanted; });
    return found == flags.end() ? nullptr : &*found;
}

// "--seed N", "--headless". Appended piece by piece: g++ 12 at -O3 warns falsely of string sums here.
std::string Spelled(const Flag& flag) {
    std::string text(flag.name);
    if (!flag.value.empty()) {
        text += ' ';
        text.append(flag.value);
    }
    return text;
}

std::string Synopsis(const Flag& flag) {
    std::string text(1, '[');
    text.append(Spelled(flag));
    text += ']';
    return text;
}

} // namespace

// Reads from index 0, so the caller must leave the program's own name out. A flag with a value
// takes the next argument whatever it looks like: "--seed --headless" fails with '--headless' as
// the bad value. When a flag is repeated, the later value replaces the earlier one.
std::variant<Options, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const Flag* flag = FindFlag(name);
        if (!flag) {
            return CommandLineError{"unknown argument '" + name + "'"};
        }
        if (flag->value.empty()) {
            flag->set(options, {});
            continue;
        }
        if (i + 1 >= arguments.size()) {
            return CommandLineError{name + " needs a value"};
        }
        // The increment moves past the value, so the loop goes on with the next flag, and
        // arguments[i] in the message below is already the value.
        if (!flag->set(options, arguments[++i])) {
            return CommandLineError{"bad value '" + arguments[i] + "' for " + name};
        }
    }
    return options;
}

std::string Usage() {
    constexpr std::size_t LINE_WIDTH = 100;
    std::string usage = "usage: gloomhall";
    const std::string indent(usage.size(), ' ');
    std::size_t lineLength = usage.size();
    for (const Flag& flag : Flags()) {
        const std::string part = Synopsis(flag);
        // The 1 is the space before the part. The opening text is 16 long; the parts up to
        // "[--script FILE]" bring the line to 94, and "[--dump FILE]" would make it 108, so it
        // starts a new line under the indent.
        if (lineLength + 1 + part.size() > LINE_WIDTH) {
            usage += '\n';
            usage += indent;
            lineLength = indent.size();
        }
        usage += ' ';
        usage += part;
        lineLength += 1 + part.size();
    }
    return usage + "\n";
}

std::string HelpText(const std::vector<std::string>& levelIds) {
    std::string help = Usage() + "\nflags:\n";
    for (const Flag& flag : Flags()) {
        std::string name = Spelled(flag);
        // Pads the name so the meanings line up in one column: "--seed N" grows from 8 to 22
        // characters. A spelling longer than 20 would push its meaning to the right but keep a gap
        // of two spaces.
        name.resize(std::max<std::size_t>(name.size() + 2, 22), ' ');
        help += "  ";
        help += name;
        help.append(flag.meaning);
        help += '\n';
    }
    help += "\nlevels (--level):";
    if (levelIds.empty()) {
        help += " none: the level catalogue could not be read";
    }
    for (const std::string& id : levelIds) {
        help += " " + id;
    }
    return help + "\n";
}

std::string VersionText() {
    return std::string("gloomhall ") + GLOOMHALL_VERSION + "\n";
}

} // namespace App
