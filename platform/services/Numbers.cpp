#include "platform/services/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace Platform {
namespace {

// What strtod takes beyond std::from_chars: leading space, a "+" and hexadecimal.
bool HasForeignForm(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') {
        return true;
    }
    return text.find_first_of("xX") != std::string_view::npos;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    if (HasForeignForm(text)) {
        return std::nullopt;
    }
    // strtod reads the "C" locale's point: the game never changes the C locale.
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

} // namespace Platform
