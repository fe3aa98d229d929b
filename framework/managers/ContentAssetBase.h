#pragma once
// ContentAssetBase: a content asset that replacement data can overwrite, known by a uid made when it is.
// Its remote fields (the ones replacement data may carry) give its JSON form, member names in camel case
// and enumeration values by name.

#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <string>
#include <string_view>

namespace Vog::Managers {

// Collects the remote fields of an asset into one JSON object.
class RemoteFields {
public:
    template <class V> void Add(std::string_view memberName, const V& value) {
        if constexpr (Platform::NamedEnum<V>) {
            json[CamelCase(memberName)] = std::string(Platform::EnumNames<V>::ToString(value));
        } else {
            json[CamelCase(memberName)] = value;
        }
    }
    const Platform::Json& Json() const { return json; }

    // "SelectedId" → "selectedId".
    static std::string CamelCase(std::string_view memberName);

private:
    Platform::Json json = Platform::Json::object();
};

class ContentAssetBase {
public:
    ContentAssetBase();
    virtual ~ContentAssetBase() = default;
    const std::string& Uid() const { return uid; }

    // The remote fields as one JSON object.
    virtual Platform::Json GetJson() const;
    virtual void OverwriteFromJSON(const Platform::Json& json) = 0;

protected:
    // Each asset names the fields replacement data may carry; the base has none.
    virtual void WriteRemoteFields(RemoteFields& fields) const;

private:
    std::string uid;
};

} // namespace Vog::Managers
