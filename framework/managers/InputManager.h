#pragma once
// InputManager: the owner of the key binds. For now it is only the manager start-up attaches first;
// the default key binds and the on-screen keyboard come with the key-bind work.

#include "framework/managers/Manager.h"

#include <string_view>

namespace Vog::Managers {

class InputManager : public Manager<InputManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::InputManager";
};

} // namespace Vog::Managers
