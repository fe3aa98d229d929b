#pragma once
// ConsoleManager: the developer console. For now it only says it is there; the stored console key
// binds, the commands and the console screen come with the console itself.

#include "framework/managers/Manager.h"

#include <string_view>

namespace Vog::Managers {

class ConsoleManager : public Manager<ConsoleManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ConsoleManager";

    // Logs "Console ready.".
    void Prepare() override;
};

} // namespace Vog::Managers
