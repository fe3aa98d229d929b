#include "platform/services/Format.h"

#include <charconv>
#include <locale>
#include <optional>

namespace Platform::FormatDetail {
namespace {

// The text between a "{" and the next "}", or nullopt when another "{" or the end comes first: then
// the opening brace is a stray one.
std::optional<std::string_view> PlaceholderBody(std::string_view pattern, std::size_t open) {
    const std::size_t close = pattern.find_first_of("{}", open + 1);
    if (close == std::string_view::npos || pattern[close] == '{') {
        return std::nullopt;
    }
    return pattern.substr(open + 1, close - open - 1);
}

std::optional<std::size_t> ArgumentIndex(std::string_view body) {
    const std::string_view digits = body.substr(0, body.find(':'));
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return index;
}

// Formats "{body}" with {fmt}; nullopt when the index is out of range or the format options do not suit
// the argument. The classic locale keeps even the "L" option invariant.
std::optional<std::string> FormatPlaceholder(std::string_view body, fmt::format_args args,
                                             std::size_t argCount) {
    const auto index = ArgumentIndex(body);
    if (!index || *index >= argCount) {
        return std::nullopt;
    }
    try {
        return fmt::vformat(std::locale::classic(), fmt::format("{{{}}}", body), args);
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

} // namespace

std::string FormatArgs(std::string_view pattern, fmt::format_args args, std::size_t argCount) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        const bool brace = c == '{' || c == '}';
        if (brace && pos + 1 < pattern.size() && pattern[pos + 1] == c) {
            out += c;
            pos += 2;
            continue;
        }
        const auto body = c == '{' ? PlaceholderBody(pattern, pos) : std::nullopt;
        if (!body) {
            out += c;
            ++pos;
            continue;
        }
        // A placeholder that cannot be formatted is kept as written.
        const std::size_t length = body->size() + 2;
        const auto text = FormatPlaceholder(*body, args, argCount);
        out += text ? std::string_view(*text) : pattern.substr(pos, length);
        pos += length;
    }
    return out;
}

} // namespace Platform::FormatDetail
