/*
 * Converts floats, bools and whole numbers to and from the text carried on the GUI bus. Each
 * reader trims its input, requires the entire remaining text to fit, and otherwise falls back to
 * false or zero without reporting it.
 */
#include "framework/managers/GuiPayload.h"

#include "platform/services/Format.h"
#include "platform/services/Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Vog::Managers {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " 5 " both searches give index 1, so the length is 1 - 1 + 1 = 1.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    // The four-iterator form also compares lengths, so "tru" does not match "true". The casts are
    // needed because tolower is undefined for negative char values.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The trimmed text without the leading "+" a number may carry.
std::string_view Unsigned(std::string_view text) {
    text = Trim(text);
    // std::from_chars rejects a leading plus, so it is removed here. "+5" becomes "5", but "+-5"
    // stays whole and fails to parse instead of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

// The whole trimmed text as a whole number, a leading "+" allowed; nothing for anything else.
std::optional<int> ParseWhole(std::string_view text) {
    text = Unsigned(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text, so ToInt gives 0 for "2.5" or "12a", not 2 or 12. A
    // number too large for int sets the error and also ends as 0.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string GuiPayload::FromFloat(float value) {
    return Platform::Format("{0}", value);
}

std::string GuiPayload::FromBool(bool value) {
    return value ? "True" : "False";
}

bool GuiPayload::ToBool(std::string_view text) {
    return EqualsIgnoringCase(Trim(text), "true");
}

int GuiPayload::ToInt(std::string_view text) {
    return ParseWhole(text).value_or(0);
}

float GuiPayload::ToFloat(std::string_view text) {
    const std::optional<double> value = Platform::ParseDecimal(Unsigned(text));
    // Converting a double outside the float range is undefined, so a value such as 1e39 gives 0.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return 0.0f;
    }
    return static_cast<float>(*value);
}

} // namespace Vog::Managers
