#pragma once
// Composite formatting for game and interface text: "{0} has {1:.1f}" with positional arguments and an
// optional {fmt} format spec. Patterns come from locale files written by hand, so a stray brace, a bad
// index or a bad spec is copied to the output as it stands instead of throwing. Numbers are always
// written in the invariant culture: point as decimal separator, no grouping.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

namespace FormatDetail {
std::string FormatArgs(std::string_view pattern, fmt::format_args args, std::size_t argCount);
} // namespace FormatDetail

// "{{" and "}}" write a single brace; "{N}" and "{N:spec}" write argument N formatted by {fmt}.
template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return FormatDetail::FormatArgs(pattern, fmt::make_format_args(args...), sizeof...(Args));
}

} // namespace Platform
