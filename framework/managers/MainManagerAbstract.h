#pragma once
// MainManagerAbstract<T>: the base of the application root, the manager that is there when the game
// starts and brings up every other one. The game's root supplies the start-up itself; these are the
// hooks it calls on the way.

#include "framework/gui/GuiManager.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ProjectSaveManager.h"
#include "platform/core/Ref.h"

#include <string>

namespace Vog::Managers {

template <class T> class MainManagerAbstract : public Manager<T> {
public:
    // The screen opened once start-up has finished.
    std::string firstScreen = "MainMenu";

    virtual std::string CompanyName() const { return "Vog"; }
    virtual std::string ProductName() const { return "Gloomhall"; }

    // The save manager start-up made; every user of the save reaches it here. None before that.
    static ProjectSaveManager* SaveManager() { return saveManager.Get(); }

    // On the root's own object, so the save lives as long as the root.
    virtual void AddSaveManager() {
        saveManager = &this->GetObject().template AddComponent<ProjectSaveManager>();
    }
    virtual void AddOtherManagers() {}
    virtual void OnInitialize() {}
    virtual void BeforeInitialize() {}
    virtual void AfterInitialize() {
        if (GuiManager* gui = GuiManager::Instance()) {
            gui->OpenScreen(firstScreen);
        }
    }

private:
    static inline Platform::Ref<ProjectSaveManager> saveManager;
};

} // namespace Vog::Managers
