#pragma once
// Reading decimal numbers from text that people write: scripts, command lines, rich-text tags,
// interface payloads. One reader for all of them, because the browser build's C++ library has no
// floating-point std::from_chars.

#include <optional>
#include <string_view>

namespace Platform {

// The whole text as a decimal number ("12", "-0.5", "1e3"), as std::from_chars reads it: no leading
// space or "+", no hexadecimal; nothing for any other text or for a value out of double's range.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace Platform
