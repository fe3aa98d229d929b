#pragma once
// VogButton: the framework's button. Pointer notifications become a four-state machine (normal,
// pressed, selected, locked) with press and click sounds and a click event. Its look is its companions':
// IVogBtnAdditionalEffects restyle the object per state, and an IVogBtnEffects decides when the click
// fires (VogButtonDefaultEffects lets the bounce play first).

#include "framework/managers/AudioClipName.h"
#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/services/EnumNames.h"
#include "platform/ui/PointerEvents.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class CanvasGroup;
class Object;
} // namespace Platform

namespace Vog::Gui {

class IVogBtnEffects {
public:
    virtual ~IVogBtnEffects() = default;
    virtual void OnPointerClick(Platform::Event<>& ev) = 0;
};

class IVogBtnAdditionalEffects {
public:
    virtual ~IVogBtnAdditionalEffects() = default;
    virtual void ApplyNormalState() = 0;
    virtual void ApplyPressedState() = 0;
    virtual void ApplySelectedState() = 0;
    virtual void ApplyLockedState() = 0;
};

class VogButton : public Managers::ComponentWrapper,
                  public Platform::IPointerDownHandler,
                  public Platform::IPointerUpHandler,
                  public Platform::IPointerClickHandler,
                  public Platform::IPointerEnterHandler,
                  public Platform::IPointerExitHandler {
public:
    static constexpr std::string_view GUI_NAME = "VogButton";

    enum class BtnState { normal = 0, pressed = 1, selected = 2, locked = 3 };
    enum class BtnInteractionState {
        onPointerEnter = 0,
        onPointerDown = 1,
        onPointerUp = 2,
        onPointerExit = 3,
        onPointerClick = 4,
        forceNormal = 5,
        forceSelected = 6,
        forceLocked = 7,
        forceLockedWithoutChangeBtnGui = 8,
        forcePressed = 9,
    };

    BtnState CurrentState = BtnState::normal;
    BtnInteractionState LastInteractionState = BtnInteractionState::onPointerUp;
    float alphaForNonInteractable = 0.25f;
    Platform::Event<> onClick;
    bool clickSoundEnabled = true;
    std::function<void()> ClickSoundOnClickAction;
    std::function<void()> ClickSoundOnPressAction;
    std::function<void()> clickActionIfLocked;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;
    void OnPointerExit(const Platform::PointerEventData& data) override;
    void OnPointerEnter(const Platform::PointerEventData& data) override;
    void OnPointerClick(const Platform::PointerEventData& data) override;
    void OnPointerClick(Platform::Event<>& ev);
    void OnSelect() { ApplySelectedState(true); }
    void OnDeselect() { ApplySelectedState(false); }

    void ApplyLockedState(std::function<void()> actionIfLocked);
    void ApplyLockedStateWithoutChangeBtnGui(std::function<void()> actionIfLocked);
    void ApplySelectedState(bool active);
    void ApplyPressedState() { Apply(BtnInteractionState::forcePressed); }
    void ResetState() { Apply(BtnInteractionState::forceNormal); }
    void ForceSetSelected(bool selected) { ApplySelectedState(selected); }
    void SetLockedState() { Apply(BtnInteractionState::forceLocked); }
    void InvokeOnClick() { onClick.Raise(); }
    // Whether a finger could press it now: active, interactable, under groups that let it.
    bool IsPressable() const;

    void Awake() override;
    void OnDisable() override;
    virtual void AdditionalPrepare() {}

private:
    void Apply(BtnInteractionState interaction, Platform::Event<>* ev = nullptr);
    void ShowState(BtnState look);
    void Click(Platform::Event<>& ev);
    void ShowInteractable();

    bool interactable = true;
    IVogBtnEffects* effects = nullptr;
    std::vector<IVogBtnAdditionalEffects*> additionalEffects;
    Platform::Ref<Platform::CanvasGroup> groupController;
};

// The usual press feedback: the content sinks a little and shrinks while held, the optional bounce
// plays on click and the click's event fires when it ends.
class VogButtonDefaultEffects : public Managers::ComponentWrapper, public IVogBtnEffects, public IVogBtnAdditionalEffects {
public:
    static inline float defaultPressedStateAlpha = 1;

    Platform::Ref<Platform::Object> content;
    Platform::Vector3 onPointerDelta{0, 4, 0};
    float scaleFactor = 0.94f;
    Platform::Ref<Platform::Object> lockedStateAdditionalContent;
    float pressedStateAlpha = -1;

    void Awake() override;
    void OnPointerClick(Platform::Event<>& ev) override;
    void ApplyNormalState() override;
    void ApplyPressedState() override;
    void ApplySelectedState() override { ApplyPressedState(); }
    void ApplyLockedState() override;

private:
    void ShowLocked(bool shown);

    Platform::Vector3 initialLocalPos;
    Platform::Vector3 initialLocalScale{1, 1, 1};
};

// Gives its button sounds of its own, by clip name, in place of the interface's usual click and press.
class VogButtonSoundComponent : public Managers::ComponentWrapper {
public:
    Sounds::AudioClipName OnClickSound = Sounds::AudioClipName::guiButtonOnClick;
    Sounds::AudioClipName OnPressSound = Sounds::AudioClipName::guiButtonOnPressed;

    void Start() override;
};

// Opens its web address in the system browser (http and https only).
class OpenLink : public Managers::ComponentWrapper {
public:
    std::string link;

    void Open();
};

GLOOMHALL_ENUM_NAMES(VogButton::BtnState, normal, pressed, selected, locked)

} // namespace Vog::Gui
