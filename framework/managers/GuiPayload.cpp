#include "framework/managers/GuiPayload.h"

#include "platform/services/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Vog::Managers {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The whole trimmed text as a number, a leading "+" allowed; nothing for anything else.
template <class Number, class... Options>
std::optional<Number> ParseWhole(std::string_view text, Options... options) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, options...);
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
    return ParseWhole<int>(text).value_or(0);
}

float GuiPayload::ToFloat(std::string_view text) {
    return ParseWhole<float>(text, std::chars_format::general).value_or(0.0f);
}

} // namespace Vog::Managers
