#pragma once
// AdvertisingManager: the owner of the advertising placements. For now it is only the manager
// start-up attaches; it shows nothing.

#include "framework/managers/Manager.h"

#include <string_view>

namespace Vog::Managers {

class AdvertisingManager : public Manager<AdvertisingManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::AdvertisingManager";
};

} // namespace Vog::Managers
