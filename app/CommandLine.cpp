#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace App {

const char* const USAGE =
    "usage: gloomhall [--headless] [--data-dir DIR] [--seed N] [--fixed-dt SECONDS]\n"
    "                 [--script FILE] [--dump FILE] [--screenshot FILE] [--frames N] [--showcase]\n"
    "                 [--level LEVEL_ID]\n";

namespace {

template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

using ValueSetter = std::function<bool(Options&, const std::string&)>;

const std::map<std::string, ValueSetter, std::less<>>& ValueFlags() {
    static const std::map<std::string, ValueSetter, std::less<>> flags{
        {"--data-dir", [](Options& o, const std::string& v) { return !(o.dataDir = v)->empty(); }},
        {"--script", [](Options& o, const std::string& v) { return !(o.script = v)->empty(); }},
        {"--dump", [](Options& o, const std::string& v) { return !(o.dump = v)->empty(); }},
        {"--level", [](Options& o, const std::string& v) { return !(o.level = v)->empty(); }},
        {"--screenshot", [](Options& o, const std::string& v) { return !(o.screenshot = v)->empty(); }},
        {"--seed", [](Options& o,
                      const std::string& v) { return (o.seed = ParseNumber<std::uint32_t>(v)).has_value(); }},
        {"--frames",
         [](Options& o, const std::string& v) {
             return (o.frames = ParseNumber<std::uint64_t>(v)).has_value();
         }},
        {"--fixed-dt",
         [](Options& o, const std::string& v) {
             o.fixedDt = ParseNumber<double>(v);
             return o.fixedDt && *o.fixedDt > 0 && *o.fixedDt <= 1;
         }},
    };
    return flags;
}

} // namespace

std::variant<Options, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--showcase") {
            options.showcase = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        const auto setter = ValueFlags().find(flag);
        if (setter == ValueFlags().end()) {
            return CommandLineError{"unknown argument '" + flag + "'"};
        }
        if (i + 1 >= arguments.size()) {
            return CommandLineError{flag + " needs a value"};
        }
        if (!setter->second(options, arguments[++i])) {
            return CommandLineError{"bad value '" + arguments[i] + "' for " + flag};
        }
    }
    return options;
}

} // namespace App
