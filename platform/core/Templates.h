#pragma once
// Templates: named builders of object trees. Structure lives in code; tuning values come from content
// through the tuning source, so a designer changes numbers without touching the builder.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform {

class Object;

class Templates {
public:
    using Json = nlohmann::ordered_json;
    // Builds the tree under `parent` (or as a root of the active scene) and returns its root.
    using Builder = std::function<Object&(Object* parent, const Json& tuning)>;
    using TuningSource = std::function<Json(std::string_view templateName)>;

    void Register(std::string name, Builder builder);
    bool Contains(std::string_view name) const;
    // A fresh copy of the template; none (with a logged error) for an unknown name.
    Object* Copy(std::string_view name, Object* parent = nullptr) const;
    // Where tuning values come from; without one every template gets an empty object.
    void SetTuningSource(TuningSource source) { tuning = std::move(source); }
    // The tuning a copy of that template gets.
    Json TuningOf(std::string_view name) const { return tuning ? tuning(name) : Json::object(); }

private:
    std::map<std::string, Builder, std::less<>> builders;
    TuningSource tuning;
};

} // namespace Platform
