#pragma once
// Composite formatting for game and interface text: "{0} has {1:.1f}", positional arguments with
// optional {fmt} format options after a colon. Patterns come from locale files written by hand, so a
// stray brace, a bad index or unsuitable options are copied to the output as written, never thrown.
// Numbers are always written in the invariant culture: point as decimal separator, no grouping.

#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace Platform {

namespace FormatDetail {
std::string FormatArgs(std::string_view pattern, fmt::format_args args, std::size_t argCount);
} // namespace FormatDetail

// "{{" and "}}" write a single brace; "{N}" and "{N:options}" write argument N formatted by {fmt}.
template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return FormatDetail::FormatArgs(pattern, fmt::make_format_args(args...), sizeof...(Args));
}

} // namespace Platform
