/*
 * Maps names to builder functions and runs one on request, passing on the parent and tuning values
 * fetched anew for that copy.
 */
#include "platform/core/Templates.h"

#include "platform/core/Object.h"
#include "platform/services/Log.h"

namespace Platform {

// Registering a name again replaces its earlier builder.
void Templates::Register(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }

bool Templates::Contains(std::string_view name) const { return builders.contains(name); }

Object* Templates::Copy(std::string_view name, Object* parent) const {
    const auto found = builders.find(name);
    if (found == builders.end()) {
        Log::Error("Unknown template '" + std::string(name) + "'");
        return nullptr;
    }
    const Json values = tuning ? tuning(name) : Json::object();
    // The builder sees `values` by reference and it dies on return, so a builder must copy
    // whatever it keeps.
    return &found->second(parent, values);
}

} // namespace Platform
