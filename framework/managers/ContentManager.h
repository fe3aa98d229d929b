#pragma once
// ContentManager: the owner of the content data assets. For now it is only the manager start-up
// attaches; collecting the GUI event names comes with the content data.

#include "framework/managers/Manager.h"

#include <string_view>

namespace Vog::Managers {

class ContentManager : public Manager<ContentManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ContentManager";
};

} // namespace Vog::Managers
