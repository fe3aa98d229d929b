#pragma once
// CurrencyManager: the owner of the currency balances. For now it is only the manager start-up
// attaches after the save manager; restoring the balances from the save comes with the currencies.

#include "framework/managers/Manager.h"

#include <string_view>

namespace Vog::Managers {

class CurrencyManager : public Manager<CurrencyManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::CurrencyManager";
};

} // namespace Vog::Managers
