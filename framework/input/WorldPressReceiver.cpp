/*
 * Delivers a world press to at most one receiver: component order decides among several, disabled
 * ones are passed over, and a refusal is checked before any component.
 */
#include "framework/input/WorldPressReceiver.h"

#include "platform/core/Object.h"

namespace Vog::Input {

void WorldPressReceiver::HandPress(Platform::Object& hit, const Platform::Touch& touch) {
    if (pressesRefused && pressesRefused()) {
        return;
    }
    for (const auto& component : hit.Components()) {
        auto* receiver = dynamic_cast<WorldPressReceiver*>(component.get());
        if (receiver && receiver->IsActiveAndEnabled()) {
            receiver->OnPressedOnObject(touch);
            return;
        }
    }
}

} // namespace Vog::Input
