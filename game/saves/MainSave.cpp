/*
 * Finds the live save object and moves the game's own parts between it and JSON, under the same
 * keys in both directions.
 */
#include "game/saves/MainSave.h"

#include "game/MainManager.h"

MainSave* MainSave::Current() {
    Vog::Managers::ProjectSaveManager* manager = MainManager::SaveManager();
    // Null both without a manager and when its save object is not a MainSave.
    return manager ? dynamic_cast<MainSave*>(&manager->SaveObject()) : nullptr;
}

void MainSave::WriteAdditionalMembers(Platform::Json& json) {
    json["goldBoosterActivated"] = goldBoosterActivated;
    json["levelsSave"] = Vog::Saves::WritePart(levelsSave);
    json["continueSave"] = Vog::Saves::WritePart(continueSave);
}

void MainSave::ReadAdditionalMembers(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "goldBoosterActivated", goldBoosterActivated);
    Vog::Saves::ReadPart(json, "levelsSave", levelsSave);
    Vog::Saves::ReadPart(json, "continueSave", continueSave);
}
