#pragma once
// SettingsManager: the owner of the player's settings. For now it is only the manager start-up
// attaches; loading the settings from the preferences comes with the settings themselves.

#include "framework/managers/Manager.h"

#include <string_view>

namespace Vog::Managers {

class SettingsManager : public Manager<SettingsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::SettingsManager";
};

} // namespace Vog::Managers
