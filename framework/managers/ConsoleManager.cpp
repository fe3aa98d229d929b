#include "framework/managers/ConsoleManager.h"

#include "platform/services/Log.h"

namespace Vog::Managers {

void ConsoleManager::Prepare() {
    Platform::Log::Info("Console ready.");
}

} // namespace Vog::Managers
