/*
 * Reads replacement texts keyed by asset uid, checks them against a digest and hands each listed
 * asset its own text. Overwrite is the checked route: it tries the data on a temporary container
 * before touching this one. OverwriteFromJSON does not read a supplied hash but computes a new
 * one.
 */
#include "framework/managers/RemoteAssetsContainer.h"

#include "platform/services/Crypto.h"

#include <cstdio>

namespace Vog::Managers {

using Platform::Json;

namespace {

Platform::Bytes FromHex(const std::string& hex) {
    Platform::Bytes bytes;
    // Two digits make one byte, so "0aff" gives 10 and 255; an odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

} // namespace

std::string RemoteAssetsContainer::DigestOf(const std::map<std::string, std::string>& texts) {
    // The map is sorted by uid, so the order in which texts were added does not affect the digest.
    const std::string form = Json(texts).dump();
    return Platform::Crypto::Base64Encode(
        FromHex(Platform::Crypto::Sha256Hex(Platform::Crypto::ToBytes(form))));
}

Json RemoteAssetsContainer::GetJson() const {
    return {{"jsons", Json(jsons)}, {"hash", hash}};
}

void RemoteAssetsContainer::ReadJsons(const Json& json) {
    const auto found = json.find("jsons");
    if (found == json.end() || !found->is_object()) {
        return;
    }
    jsons.clear();
    for (const auto& [uid, text] : found->items()) {
        // A string is kept as it is; any other value is stored as its JSON text.
        jsons[uid] = text.is_string() ? text.get<std::string>() : text.dump();
    }
}

// The digests themselves are compared: two different digests never pass for one.
void RemoteAssetsContainer::Validate() {
    isValid = DigestOf(jsons) == hash;
}

void RemoteAssetsContainer::Deserialize(const Json& json) {
    ReadJsons(json);
    Platform::ReadIfPresent(json, "hash", hash);
    Validate();
}

void RemoteAssetsContainer::OverwriteFromJSON(const Json& json) {
    ReadJsons(json);
    hash = DigestOf(jsons);
}

bool RemoteAssetsContainer::Overwrite(const Json& json) {
    RemoteAssetsContainer copy;
    copy.Deserialize(json);
    if (!copy.IsValid()) {
        return false;
    }
    Deserialize(json);
    for (ContentAssetBase* asset : contentAssets) {
        // A null asset is treated like one without an entry and skipped.
        const auto text = asset ? jsons.find(asset->Uid()) : jsons.end();
        if (text == jsons.end()) {
            continue;
        }
        // A text that does not parse leaves its asset unchanged, while the others are still
        // applied and the result stays true.
        if (const auto parsed = Platform::ParseJson(text->second, keyName)) {
            asset->OverwriteFromJSON(*parsed);
        }
    }
    return true;
}

} // namespace Vog::Managers
