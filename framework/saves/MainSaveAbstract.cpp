/*
 * Converts the whole save to and from one JSON object. Writing stamps the version, then lets each
 * framework part run its hook and write itself, and ends with the subclass's members. Reading
 * follows the same order.
 */
#include "framework/saves/MainSaveAbstract.h"

#ifndef GLOOMHALL_VERSION
#define GLOOMHALL_VERSION "1.0.0"
#endif

namespace Vog::Saves {

std::unique_ptr<MainSaveAbstract> MainSaveAbstract::CreateFresh() const {
    return std::make_unique<MainSaveAbstract>();
}

void MainSaveAbstract::OnBeforeSerialize() {
    gameVersion = GLOOMHALL_VERSION;
    AdditionalOnBeforeSerialize();
}

std::string MainSaveAbstract::PrepareDataAsJSON() {
    return ToJson().dump();
}

bool MainSaveAbstract::DataFromJson(std::string_view json) {
    const auto parsed = Platform::ParseJson(json, FileName());
    // Rejected here, before FromJson has changed a member.
    if (!parsed || !parsed->is_object()) {
        return false;
    }
    FromJson(*parsed);
    return true;
}

Platform::Json MainSaveAbstract::ToJson() {
    // Must precede building the object, which copies gameVersion.
    OnBeforeSerialize();
    Platform::Json json = {{"gameVersion", gameVersion},
                           {"playerProgressSave", WritePart(playerProgressSave)},
                           {"currencySave", WritePart(currencySave)},
                           {"achievementsSave", WritePart(achievementsSave)}};
    WriteAdditionalMembers(json);
    return json;
}

void MainSaveAbstract::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "gameVersion", gameVersion);
    ReadPart(json, "playerProgressSave", playerProgressSave);
    ReadPart(json, "currencySave", currencySave);
    ReadPart(json, "achievementsSave", achievementsSave);
    ReadAdditionalMembers(json);
    // Comes after the parts and additional members, so the hook can rely on what they loaded.
    OnAfterDeserialize();
}

} // namespace Vog::Saves
