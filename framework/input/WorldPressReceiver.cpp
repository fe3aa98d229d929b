#include "framework/input/WorldPressReceiver.h"

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "platform/core/Ref.h"

namespace Vog::Input {

void WorldPressReceiver::AfterEnable() {
    pressToken = TouchInputTranslator::NotUIPress.Add(
        [self = Platform::Ref<WorldPressReceiver>(this)](const Platform::Touch& touch) {
            // A receiver destroyed by an earlier one's reaction to the same press hears nothing.
            if (self && !(pressesRefused && pressesRefused()) &&
                TouchInputSystem::IsPointerOverThisObject(touch, self->GetObject())) {
                self->OnPressedOnObject(touch);
            }
        });
}

void WorldPressReceiver::OnDisable() {
    TouchInputTranslator::NotUIPress.Remove(pressToken);
}

} // namespace Vog::Input
