#pragma once
// MainSaveAbstract: the framework's half of the one save object of the game: the version that wrote
// it, the player's progress stamps, currencies and achievements. The game's save adds its own parts
// after these, so the file's members keep this order.

#include "framework/saves/AchievementSave.h"
#include "framework/saves/CurrencySave.h"
#include "framework/saves/PlayerProgressSave.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vog::Saves {

class MainSaveAbstract {
public:
    static constexpr std::string_view SAVE_NAME = "GAMESAVE";

    std::string gameVersion = "1.0.0";
    PlayerProgressSave playerProgressSave;
    CurrencySave currencySave;
    AchievementSave achievementsSave;

    virtual ~MainSaveAbstract() = default;

    // A save of the same kind with every default: what a reset or a snapshot read starts from.
    virtual std::unique_ptr<MainSaveAbstract> CreateFresh() const;

    // The save belongs to no user account, so its files lie directly in the data folder.
    bool LocalOnly() const { return true; }
    virtual std::string FileName() const { return std::string(SAVE_NAME) + ".json"; }
    virtual bool PlayerProgress() const { return false; }

    // Stamps the version, then the subclass's hook.
    virtual void OnBeforeSerialize();
    virtual void OnAfterDeserialize() { AdditionalOnAfterDeserialize(); }
    virtual void AdditionalOnBeforeSerialize() {}
    virtual void AdditionalOnAfterDeserialize() {}

    // The whole object as JSON text, members in order.
    virtual std::string PrepareDataAsJSON();
    // False: the generic reader (DataFromJson) does the work.
    virtual bool LoadDataFromJSON(const std::string&) { return false; }
    // Overwrites the members the JSON names; false for text that is no JSON object.
    bool DataFromJson(std::string_view json);

    Platform::Json ToJson();
    void FromJson(const Platform::Json& json);

protected:
    virtual void WriteAdditionalMembers(Platform::Json&) {}
    virtual void ReadAdditionalMembers(const Platform::Json&) {}
};

} // namespace Vog::Saves
