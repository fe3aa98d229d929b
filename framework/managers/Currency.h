#pragma once
// The currencies the player holds. The numbers are kept as they were first given out (there is no 1),
// since saves and content refer to them.

#include "platform/services/EnumNames.h"

namespace Vog::Managers {

enum class Currency { SoftCurrency = 0, HardCurrency = 2, SCBooster = 3 };
GLOOMHALL_ENUM_NAMES(Currency, SoftCurrency, HardCurrency, SCBooster)

} // namespace Vog::Managers
