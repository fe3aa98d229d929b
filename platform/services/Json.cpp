#include "platform/services/Json.h"

#include "platform/services/Log.h"

#include <fmt/format.h>

namespace Platform {

void to_json(Json& json, const Vector2& vector) {
    json = Json{{"x", vector.x}, {"y", vector.y}};
}

// Both members are required: half a vector is a content error, not a vector.
void from_json(const Json& json, Vector2& vector) {
    json.at("x").get_to(vector.x);
    json.at("y").get_to(vector.y);
}

namespace JsonDetail {

void WarnIgnored(std::string_view key, const Json& value, std::string_view reason) {
    constexpr std::size_t SHOWN = 60;
    std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > SHOWN) {
        shown = shown.substr(0, SHOWN) + "...";
    }
    Log::Warning(fmt::format("Ignored JSON member '{}' = {}: {}", key, shown, reason));
}

} // namespace JsonDetail

std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // Mostly parse_error; a number too large for a double is reported as out_of_range.
        Log::Error(fmt::format("Could not read JSON from {}: {}", sourceName, error.what()));
        return std::nullopt;
    }
}

} // namespace Platform
