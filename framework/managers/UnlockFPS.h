#pragma once
// UnlockFPS: asks for sixty frames a second each time it is enabled, since a phone left to its own
// pace may hold the game at thirty.

#include "framework/managers/ComponentWrapper.h"

namespace Vog::Managers {

class UnlockFPS final : public ComponentWrapper {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void AfterEnable() override;
};

} // namespace Vog::Managers
