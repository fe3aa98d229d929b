/*
 * Flips a stored on/off state and brings animation, text and listeners along. A button click runs
 * Toggle, which goes through SetState, then vibrates and raises onToggle; SetState and ForceState
 * called directly do neither. SetState plays the new state's animation group, while ForceState
 * puts that group straight into its end state.
 */
#include "framework/gui/VogToggle.h"

#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/VibrationsHandler.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Vog::Gui {

// The early return keeps the click handler from being added twice; if no button was found, a later
// call tries again.
void VogToggle::PrepareButton() {
    if (button) {
        return;
    }
    button = GetObject().GetComponent<VogButton>();
    if (button) {
        button->onClick.Add([self = Platform::Ref<VogToggle>(this)] {
            if (self) {
                self->Toggle();
            }
        });
    }
}

void VogToggle::Start() {
    if (initWithValue) {
        // SetState would return early here, as the value equals the stored one; ForceState has no
        // such check.
        ForceState(state);
    }
}

VogUiAnimationsWrapper* VogToggle::GetAnimationsWrapper(bool enabled) {
    auto& wrapper = enabled ? toggleOnAnimationsWrapper : toggleOffAnimationsWrapper;
    return wrapper ? &*wrapper : nullptr;
}

void VogToggle::Toggle() {
    SetState(!state);
    StartVibrations();
    onToggle.Raise(state);
}

void VogToggle::StartVibrations() {
    if (onToggleVibration != Managers::HapticTypes::None) {
        Managers::VibrationsHandler::Vibrate(onToggleVibration, false);
    }
}

void VogToggle::SetState(bool newState) {
    if (newState == state) {
        return;
    }
    if (VogUiAnimationsWrapper* wrapper = GetAnimationsWrapper(newState)) {
        wrapper->Trigger();
    }
    UpdateText(newState, toggleTextUpdateDelayRatio > 0);
    state = newState;
}

void VogToggle::ForceState(bool newState) {
    if (VogUiAnimationsWrapper* wrapper = GetAnimationsWrapper(newState)) {
        wrapper->SetPostAnimateState();
    }
    UpdateText(newState, false);
    state = newState;
}

void VogToggle::UpdateText(bool enabled, bool delayed) {
    if (!toggleText) {
        return;
    }
    const VogUiAnimationsWrapper* wrapper = GetAnimationsWrapper(enabled);
    // A group 0.4 long with ratio 0.5 gives a delay of 0.2; with no group the delay is 0 and the
    // text changes at once.
    const float delay = wrapper ? wrapper->AnimTimeLength() * toggleTextUpdateDelayRatio : 0;
    if (delayed && delay > 0) {
        StartDelayedRoutine([this, enabled] { ShowText(enabled); }, delay, true);
    } else {
        ShowText(enabled);
    }
}

void VogToggle::ShowText(bool enabled) {
    if (!toggleText) {
        return;
    }
    // An offset of (10, 0) puts the label at x 10 for on and -10 for off, replacing its local
    // position.
    const Platform::Vector2 offset = enabled ? toggleTextOffset : toggleTextOffset * -1;
    toggleText->GetObject().transform.localPosition = Platform::Vector3(offset);
    toggleText->SetLocalizedText(enabled ? toggleOnText : toggleOffText);
}

} // namespace Vog::Gui
