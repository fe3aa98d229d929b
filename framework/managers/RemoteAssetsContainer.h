#pragma once
// RemoteAssetsContainer: replacement data for other content assets, one JSON text per asset uid, with
// a digest over all of them. A replacement is applied only when its digest matches its texts.

#include "framework/managers/ContentAssetBase.h"
#include "platform/services/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

class RemoteAssetsContainer : public ContentAssetBase {
public:
    std::string keyName;
    std::vector<ContentAssetBase*> contentAssets;
    std::map<std::string, std::string> jsons; // asset uid → that asset's JSON text
    std::string hash;                         // Base64 of the SHA-256 digest of the JSON form of `jsons`

    bool IsValid() const { return isValid; }
    // {"jsons": {...}, "hash": "..."}
    Platform::Json GetJson() const override;
    // Takes `jsons` (and keeps its own hash) from the text, then checks the stored hash against them.
    void Deserialize(const Platform::Json& json);
    // Takes the text's `jsons` and recomputes the hash from them.
    void OverwriteFromJSON(const Platform::Json& json) override;
    // Applies replacement data whose digest matches: the container first, then each listed asset that has
    // an entry. Data that does not match changes nothing; returns whether it was applied.
    bool Overwrite(const Platform::Json& json);

    static std::string DigestOf(const std::map<std::string, std::string>& texts);

private:
    void ReadJsons(const Platform::Json& json);
    void Validate();

    bool isValid = true;
};

} // namespace Vog::Managers
