#pragma once
// The state dump: one JSON object that tells a tester what the running game is doing. The engine's
// own fields come first; each feature adds a section of what a tester would want to see of it.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Engine;
}

namespace App {

class StateDump {
public:
    using Json = nlohmann::ordered_json;
    using Section = std::function<Json()>;

    void AddSection(std::string name, Section section);
    Json Build(Platform::Engine& engine) const;

    // "log.errors", "gameplay.rooms.0.state": object members by name, array elements by index.
    static std::optional<Json> Lookup(const Json& state, std::string_view dottedPath);

private:
    std::vector<std::pair<std::string, Section>> sections;
};

} // namespace App
