#pragma once
// VogToggle: turns a VogButton into an on/off switch: each click flips the state, plays the on or off
// animation group and moves and relabels its text, then tells its listeners.

#include "framework/gui/VogUiAnimationsWrapper.h"
#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/HapticTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace Vog::Gui {

class TextApplier;
class VogButton;

class VogToggle : public Managers::ComponentWrapper {
public:
    std::optional<VogUiAnimationsWrapper> toggleOnAnimationsWrapper;
    std::optional<VogUiAnimationsWrapper> toggleOffAnimationsWrapper;
    Platform::Ref<TextApplier> toggleText;
    std::string toggleOnText = "{On}";
    std::string toggleOffText = "{Off}";
    Platform::Vector2 toggleTextOffset;
    float toggleTextUpdateDelayRatio = 0.5f;
    bool initWithValue = false;
    // Felt at each switch; None switches silently to the hand.
    Managers::HapticTypes onToggleVibration = Managers::HapticTypes::RigidImpact;
    Platform::Event<bool> onToggle;

    bool State() const { return state; }
    VogButton* Button() const { return button.Get(); }
    void SetState(bool newState);
    void ForceState(bool newState);
    void Toggle();
    void OnClickToggle() { Toggle(); }
    void UpdateText(bool enabled, bool delayed);
    VogUiAnimationsWrapper* GetAnimationsWrapper(bool enabled);
    void PrepareButton();
    virtual void StartVibrations();

    void Awake() override { PrepareButton(); }
    void Start() override;

    bool state = false;

private:
    void ShowText(bool enabled);

    Platform::Ref<VogButton> button;
};

} // namespace Vog::Gui
