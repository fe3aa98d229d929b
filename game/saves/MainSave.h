#pragma once
// MainSave: the game's save object: the framework's parts, then the game's own, in the order the
// save file lists them.

#include "framework/saves/MainSaveAbstract.h"
#include "game/saves/ContinueSave.h"
#include "game/saves/LevelsSave.h"

class MainSave : public Vog::Saves::MainSaveAbstract {
public:
    // Stored for the file's sake; the game does not read it.
    bool goldBoosterActivated = true;
    LevelsSave levelsSave;
    ContinueSave continueSave;

    std::unique_ptr<MainSaveAbstract> CreateFresh() const override { return std::make_unique<MainSave>(); }

    // The live save of the game's save manager; none before start-up has made it.
    static MainSave* Current();

protected:
    void WriteAdditionalMembers(Platform::Json& json) override;
    void ReadAdditionalMembers(const Platform::Json& json) override;
};
