/*
 * Screens an address by its scheme and characters, remembers one that passes, and hands it to the
 * current engine's backend if there is one.
 */
#include "platform/services/Links.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace Platform {
namespace {

std::string& Last() {
    static std::string last;
    return last;
}

} // namespace

bool Links::IsAllowed(std::string_view url) {
    const auto after = [&url](std::string_view scheme) {
        return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme;
    };
    const bool control = url.find_first_of("\n\r\t ") != std::string_view::npos;
    return !control && (after("https://") || after("http://"));
}

bool Links::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Links: refused to open '" + std::string(url) + "': only http and https addresses open");
        return false;
    }
    // Stored before the backend lookup, so it is kept without an engine too; a refused address
    // leaves the previous one.
    Last() = std::string(url);
    Backend* backend = Engine::HasCurrent() ? Engine::Current().GetBackend() : nullptr;
    return backend && backend->OpenUrl(Last());
}

const std::string& Links::LastRequested() {
    return Last();
}

} // namespace Platform
