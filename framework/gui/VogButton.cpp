/*
 * Turns pointer events and forced states into a button's state, look, sounds and click. All but
 * one of these calls go through Apply, which ignores everything while the button is not
 * interactable. ShowState passes a look to the effect components found in Awake, and Click lets
 * the effects component raise the event, for instance after a bounce. The sound component swaps
 * the button's two sound actions, and the link component opens its address and reports it.
 */
#include "framework/gui/VogButton.h"

#include "framework/gui/GuiAnimators.h"
#include "framework/gui/GuiManager.h"
#include "framework/gui/GuiReports.h"
#include "framework/managers/SoundManager.h"
#include "platform/services/Links.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"

#include <utility>

namespace Vog::Gui {
namespace {

using Interaction = VogButton::BtnInteractionState;
using State = VogButton::BtnState;

void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

} // namespace

void VogButton::Awake() {
    // Effects are looked up once, so components added after this point are not noticed.
    effects = GetObject().GetComponent<IVogBtnEffects>();
    additionalEffects = GetObject().GetComponents<IVogBtnAdditionalEffects>();
    groupController = GetObject().GetComponent<Platform::CanvasGroup>();
    // From here on the button has a canvas group, which ShowInteractable needs in order to dim it.
    if (!groupController) {
        groupController = &GetObject().AddComponent<Platform::CanvasGroup>();
    }
    ClickSoundOnClickAction = [] {
        // The manager is looked up at each click, so a button can exist before it or without it
        // and is then silent.
        if (auto* gui = Managers::GuiManager::InstanceIfPresent()) {
            gui->PlayButtonOnClickAction();
        }
    };
    ClickSoundOnPressAction = [] {
        if (auto* gui = Managers::GuiManager::InstanceIfPresent()) {
            gui->PlayButtonOnPressAction();
        }
    };
    ShowInteractable();
    AdditionalPrepare();
}

void VogButton::OnDisable() {
    // A button hidden while held would otherwise still be pressed when it is shown again.
    if (CurrentState == State::pressed) {
        Apply(Interaction::forceNormal);
    }
}

void VogButton::SetInteractable(bool value) {
    interactable = value;
    ShowInteractable();
}

void VogButton::ShowInteractable() {
    if (groupController) {
        // The group dims only a button that cannot be pressed; otherwise it stays out of the way.
        groupController->SetEnabled(!interactable);
        groupController->alpha = interactable ? 1.0f : alphaForNonInteractable;
    }
}

bool VogButton::IsPressable() const {
    return interactable && IsActiveAndEnabled() && Platform::CanvasGroup::InteractableAt(GetObject()) &&
           Platform::CanvasGroup::BlocksRaycastsAt(GetObject());
}

void VogButton::OnPointerDown(const Platform::PointerEventData&) {
    Apply(Interaction::onPointerDown);
}

void VogButton::OnPointerUp(const Platform::PointerEventData&) {
    Apply(Interaction::onPointerUp);
}

void VogButton::OnPointerExit(const Platform::PointerEventData&) {
    Apply(Interaction::onPointerExit);
}

void VogButton::OnPointerEnter(const Platform::PointerEventData&) {
    Apply(Interaction::onPointerEnter);
}

void VogButton::OnPointerClick(const Platform::PointerEventData&) {
    Apply(Interaction::onPointerClick, &onClick);
}

void VogButton::OnPointerClick(Platform::Event<>& ev) {
    Apply(Interaction::onPointerClick, &ev);
}

void VogButton::ApplyLockedState(std::function<void()> actionIfLocked) {
    // Stored even if the button is not interactable, although Apply then leaves the state
    // unchanged.
    clickActionIfLocked = std::move(actionIfLocked);
    Apply(Interaction::forceLocked);
}

void VogButton::ApplyLockedStateWithoutChangeBtnGui(std::function<void()> actionIfLocked) {
    clickActionIfLocked = std::move(actionIfLocked);
    if (interactable) {
        // Sets the state directly and skips ShowState, so the button looks as before while its
        // clicks go to the locked action.
        CurrentState = State::locked;
        LastInteractionState = Interaction::forceLockedWithoutChangeBtnGui;
    }
}

void VogButton::ApplySelectedState(bool active) {
    // Passing false forces the normal state from whatever state the button is in, so it also lifts
    // a lock.
    Apply(active ? Interaction::forceSelected : Interaction::forceNormal);
}

void VogButton::Apply(BtnInteractionState interaction, Platform::Event<>* ev) {
    if (!interactable) {
        return;
    }
    switch (interaction) {
    case Interaction::onPointerEnter:
        // Only a press that began on this button and is still held gets its look back; plain
        // hovering changes nothing.
        if (CurrentState == State::pressed) {
            ShowState(State::pressed);
            LastInteractionState = interaction;
        }
        return;
    case Interaction::onPointerDown:
        // Locked and selected buttons keep their look and make no press sound.
        if (CurrentState == State::normal || CurrentState == State::pressed) {
            ShowState(State::pressed);
            CurrentState = State::pressed;
            LastInteractionState = interaction;
            if (clickSoundEnabled) {
                Run(ClickSoundOnPressAction);
            }
        }
        return;
    case Interaction::onPointerUp:
        // A release outside the button lands here too, since leaving it keeps the state pressed.
        if (CurrentState == State::pressed) {
            ShowState(State::normal);
            CurrentState = State::normal;
            LastInteractionState = interaction;
        }
        return;
    case Interaction::onPointerExit:
        // Still held: sliding back in shows the pressed look again.
        if (CurrentState == State::pressed) {
            ShowState(State::normal);
            LastInteractionState = interaction;
        }
        return;
    case Interaction::onPointerClick:
        // A click on a selected button still plays its sound, but raises no event and leaves
        // LastInteractionState alone.
        if (CurrentState != State::selected) {
            LastInteractionState = interaction;
        }
        if (clickSoundEnabled) {
            Run(ClickSoundOnClickAction);
        }
        // A locked button runs its own action in place of the event. That action may be empty,
        // which Run allows.
        if (CurrentState == State::locked) {
            Run(clickActionIfLocked);
        } else if (CurrentState != State::selected && ev) {
            Click(*ev);
        }
        return;
    case Interaction::forceLockedWithoutChangeBtnGui:
        CurrentState = State::locked;
        LastInteractionState = interaction;
        return;
    default:
        break;
    }
    // The forced interactions end up here and apply from any state. One that matches none of the
    // three named becomes pressed.
    const State forced = interaction == Interaction::forceNormal     ? State::normal
                         : interaction == Interaction::forceSelected ? State::selected
                         : interaction == Interaction::forceLocked   ? State::locked
                                                                     : State::pressed;
    ShowState(forced);
    CurrentState = forced;
    LastInteractionState = interaction;
}

void VogButton::Click(Platform::Event<>& ev) {
    // An effects component takes over the duty of raising the event; if it does not, the click is
    // lost.
    if (effects) {
        effects->OnPointerClick(ev);
    } else {
        ev.Raise();
    }
}

void VogButton::ShowState(BtnState look) {
    std::vector<IVogBtnAdditionalEffects*> targets;
    // A main effects component that also handles looks goes first. The cast gives null for a null
    // pointer, so a button without effects needs no extra check.
    if (auto* both = dynamic_cast<IVogBtnAdditionalEffects*>(effects)) {
        targets.push_back(both);
    }
    targets.insert(targets.end(), additionalEffects.begin(), additionalEffects.end());
    for (IVogBtnAdditionalEffects* target : targets) {
        switch (look) {
        case State::normal:
            target->ApplyNormalState();
            break;
        case State::pressed:
            target->ApplyPressedState();
            break;
        case State::selected:
            target->ApplySelectedState();
            break;
        case State::locked:
            target->ApplyLockedState();
            break;
        }
    }
}

void VogButtonDefaultEffects::Awake() {
    // The look methods use content without testing it, so this fallback must be in place before
    // the first of them runs.
    if (!content) {
        content = &GetObject();
    }
    initialLocalPos = content->transform.localPosition;
    initialLocalScale = content->transform.localScale;
    if (auto* animator = GetObject().GetComponent<IGuiAnimator>()) {
        animator->Prepare();
    }
    ShowLocked(false);
}

void VogButtonDefaultEffects::ShowLocked(bool shown) {
    if (lockedStateAdditionalContent) {
        lockedStateAdditionalContent->SetActive(shown);
    }
}

void VogButtonDefaultEffects::ApplyNormalState() {
    ShowLocked(false);
    content->transform.localPosition = initialLocalPos;
    content->transform.localScale = initialLocalScale;
    if (pressedStateAlpha >= 0 && pressedStateAlpha < 1) {
        if (auto* group = GetObject().GetComponent<Platform::CanvasGroup>()) {
            group->alpha = 1;
        }
    }
}

void VogButtonDefaultEffects::ApplyPressedState() {
    ShowLocked(false);
    // Worked out from the stored position, not the current one, so repeated presses do not drift:
    // a y of 10 with a delta of 4 gives 6 every time.
    content->transform.localPosition = initialLocalPos - onPointerDelta;
    content->transform.localScale = initialLocalScale * scaleFactor;
    // A negative value selects the default alpha, and a result of 1 or more leaves the group
    // untouched.
    const float alpha = pressedStateAlpha < 0 ? defaultPressedStateAlpha : pressedStateAlpha;
    if (alpha < 1) {
        if (auto* group = GetObject().GetComponent<Platform::CanvasGroup>()) {
            group->alpha = alpha;
            // ShowInteractable disables the group on an interactable button, so it must be enabled
            // for the alpha to show.
            group->SetEnabled(true);
        }
    }
}

void VogButtonDefaultEffects::ApplyLockedState() {
    ApplyNormalState();
    // Must come second, because ApplyNormalState hides the locked content.
    ShowLocked(true);
}

void VogButtonDefaultEffects::OnPointerClick(Platform::Event<>& ev) {
    auto* animator = GetObject().GetComponent<IGuiAnimator>();
    if (!animator) {
        ev.Raise();
        return;
    }
    // The event is captured by reference, so it has to outlive the animator's callback.
    animator->BounceClick([&ev] { ev.Raise(); });
}

void VogButtonSoundComponent::Start() {
    VogButton* button = GetObject().GetComponent<VogButton>();
    if (!button) {
        return;
    }
    const auto play = [](Sounds::AudioClipName clip) {
        if (auto* sound = Managers::SoundManager::InstanceIfPresent()) {
            sound->PlayClip(clip);
        }
    };
    // These replace the defaults set in VogButton::Awake, so this must run after it. The clips are
    // copied now; changing the fields later has no effect.
    button->ClickSoundOnClickAction = [play, clip = OnClickSound] { play(clip); };
    button->ClickSoundOnPressAction = [play, clip = OnPressSound] { play(clip); };
}

void OpenLink::Open() {
    Platform::Links::Open(link);
    SendGuiEvent("ev_open_link", link);
}

} // namespace Vog::Gui
