#pragma once
// MainManagerAbstract<T>: the base of the application root, the manager that is there when the game
// starts and brings up every other one. The game's root supplies the start-up itself; these are the
// hooks it calls on the way.

#include "framework/managers/Manager.h"

#include <string>

namespace Vog::Managers {

template <class T> class MainManagerAbstract : public Manager<T> {
public:
    // The screen opened once start-up has finished.
    std::string firstScreen = "MainMenu";

    virtual std::string CompanyName() const { return "Vog"; }
    virtual std::string ProductName() const { return "Gloomhall"; }

    virtual void AddSaveManager() {}
    virtual void AddOtherManagers() {}
    virtual void OnInitialize() {}
    virtual void BeforeInitialize() {}
    virtual void AfterInitialize() {}
};

} // namespace Vog::Managers
