#include "framework/managers/ContentAssetBase.h"

#include <cctype>
#include <random>

namespace Vog::Managers {
namespace {

// A random version-4 style identifier in text form. It comes from a generator of its own: a uid must
// differ between runs with the same seed, and drawing it must not shift the seeded deals.
std::string NewUid() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 15);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string uid;
    for (int i = 0; i < 32; ++i) {
        uid += HEX[digit(generator)];
        if (i == 7 || i == 11 || i == 15 || i == 19) {
            uid += '-';
        }
    }
    return uid;
}

} // namespace

std::string RemoteFields::CamelCase(std::string_view memberName) {
    std::string name(memberName);
    if (!name.empty()) {
        name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
    }
    return name;
}

ContentAssetBase::ContentAssetBase() : uid(NewUid()) {}

Platform::Json ContentAssetBase::GetJson() const {
    RemoteFields fields;
    WriteRemoteFields(fields);
    return fields.Json();
}

void ContentAssetBase::WriteRemoteFields(RemoteFields&) const {}

} // namespace Vog::Managers
