/*
 * Sets the application's target frame rate from the component's enable hook.
 */
#include "framework/managers/UnlockFPS.h"

#include "platform/services/Application.h"

namespace Vog::Managers {

void UnlockFPS::AfterEnable() {
    Platform::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

} // namespace Vog::Managers
