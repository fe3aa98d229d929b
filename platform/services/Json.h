#pragma once
// JSON for saves and content, over nlohmann::ordered_json so fields stay in the order they were written.
// Readers overwrite only the members present: a missing key keeps the default, a key of the wrong type
// keeps it too and says so in the log.

#include "platform/core/Math.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

using Json = nlohmann::ordered_json;

// 2-vectors are written as {"x": …, "y": …}; nlohmann finds these through ADL.
void to_json(Json& json, const Vector2& vector);
void from_json(const Json& json, Vector2& vector);

template <class T> struct IsJsonList : std::false_type {};
template <class Element, class Allocator>
struct IsJsonList<std::vector<Element, Allocator>> : std::true_type {};

// Why `value` cannot be read into a T, or empty when it can. nlohmann converts numbers silently (2.5
// into an int gives 2, -1 into an unsigned wraps), but a number in a file must fit its field exactly.
// Types without a rule here are left to their from_json.
template <class T> std::string_view JsonMisfit(const Json& value) {
    if constexpr (std::same_as<T, bool>) {
        return value.is_boolean() ? "" : "expected true or false";
    } else if constexpr (std::integral<T>) {
        if (!value.is_number_integer()) {
            return "expected a whole number";
        }
        const bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                     : std::in_range<T>(value.get<std::int64_t>());
        return fits ? "" : "number out of range";
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number()) {
            return "expected a number";
        }
        const double number = value.get<double>();
        const bool fits =
            number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max();
        return fits ? "" : "number out of range";
    } else if constexpr (std::same_as<T, std::string>) {
        return value.is_string() ? "" : "expected a text";
    } else if constexpr (IsJsonList<T>::value) {
        if (!value.is_array()) {
            return "expected a list";
        }
        for (const Json& element : value) {
            if (!JsonMisfit<typename T::value_type>(element).empty()) {
                return "an entry of the list does not fit";
            }
        }
        return "";
    } else {
        return "";
    }
}

namespace JsonDetail {
void WarnIgnored(std::string_view key, const Json& value, std::string_view reason);
} // namespace JsonDetail

// Overwrites `member` with json[key] when the key is present and suits the member; returns whether it
// did. A present key that does not suit logs a warning naming the key.
template <class T> bool ReadIfPresent(const Json& json, std::string_view key, T& member) {
    const auto found = json.find(std::string(key)); // end() for a non-object too
    if (found == json.end()) {
        return false;
    }
    if (const auto misfit = JsonMisfit<T>(*found); !misfit.empty()) {
        JsonDetail::WarnIgnored(key, *found, misfit);
        return false;
    }
    try {
        member = found->template get<T>();
        return true;
    } catch (const Json::exception& error) {
        JsonDetail::WarnIgnored(key, *found, error.what());
        return false;
    }
}

// Reads json[key] into `out` when it is there and suits it, without a word otherwise: for readers that
// report their own problems. Returns whether it did.
template <class T> bool TakeIfSuited(const Json& json, const char* key, T& out) {
    const auto found = json.find(key); // end() for a non-object too
    if (found == json.end() || !JsonMisfit<T>(*found).empty()) {
        return false;
    }
    out = found->template get<T>();
    return true;
}

// Parses outside text without throwing; a syntax error is logged with `sourceName` and the parser's
// message.
std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName);

} // namespace Platform
