/*
 * Implements the shared behaviour of GUI elements: finding named pieces in an object tree, running
 * actions by name, and moving between Open, Closed and Zombie. Entering goes from BaseBeforeEnter
 * through SetInternalState to ChangeToOpen, and leaving from BaseBeforeLeave to ChangeToClosed.
 * Each change first parks the element in Zombie, then calls SetInternalState again once the
 * animation time is over, or at once when there is nothing to wait for. The concrete kinds hand
 * their open and close requests to the GUI manager, which may be absent.
 */
#include "framework/gui/GuiElement.h"

#include "framework/gui/GuiManager.h"
#include "framework/gui/GuiReports.h"
#include "framework/gui/ReusablesManager.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/TextSizeGroup.h"
#include "framework/gui/VogButton.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Vog::Gui {
namespace {

// Null when no manager exists, so callers test the result before using it.
Managers::GuiManager* Gui() {
    return Managers::GuiManager::InstanceIfPresent();
}

// Calling an empty std::function throws, and most actions here are optional, so an unset one is
// skipped.
void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

} // namespace

// ---- lookups ----------------------------------------------------------------------------------

Platform::Component* GuiElement::LookUp(std::type_index type, std::string_view prefix, std::string_view name,
                                        const Collect& collect) {
    // operator[] creates the entry on first use, so an empty map means this type has not been
    // collected yet.
    auto& map = elems[type];
    if (map.empty()) {
        std::vector<Platform::Component*> all;
        collect(all);
        const std::string start = std::string(prefix) + ".";
        for (Platform::Component* piece : all) {
            const std::string& objectName = piece->GetObject().Name();
            // rfind with position 0 tests only the start of the name. The dot is part of the test,
            // so "Popup" does not pick up an object named "PopupFrame.Main".
            if (objectName.rfind(start, 0) != 0) {
                continue;
            }
            // emplace keeps the piece already stored, so among equal names the first one collected
            // wins.
            if (!map.emplace(objectName, piece).second) {
                DebugWarning("We got duplicate: " + objectName + " inside of " + GetObject().Name());
            }
        }
        // Nothing matched, so the entry is dropped and the next lookup of this type searches the
        // tree again.
        if (map.empty()) {
            elems.erase(type);
            return nullptr;
        }
    }
    const auto found = map.find(std::string(prefix) + "." + std::string(name));
    return found == map.end() ? nullptr : found->second.Get();
}

Platform::Object* GuiElement::GetNode(std::string_view name) const {
    Platform::Object* found = nullptr;
    GetObject().VisitHierarchy(true, [&](const Platform::Object& object) {
        if (object.Name() == name) {
            // The element owns the tree it searches; the visit only hands out const views.
            found = const_cast<Platform::Object*>(&object);
            // Returning false ends the visit, so the first match is the one returned.
            return false;
        }
        return true;
    });
    return found;
}

GuiElement& GuiElement::SetText(std::string_view textName, const std::string& value, bool append) {
    // An applier takes precedence over a plain label of the same name.
    if (TextApplier* text = GetElemByName<TextApplier>(textName)) {
        text->SetText(append ? text->Text() + value : value);
    } else if (Platform::Label* label = GetElemByName<Platform::Label>(textName)) {
        label->text = append ? label->text + value : value;
    } else {
        DebugWarning("Can't find text with name: " + std::string(textName) + " in GUI context: " + GetObject().Name());
    }
    return *this;
}

GuiElement& GuiElement::EnableButton(std::string_view buttonName, bool enabled) {
    if (VogButton* button = GetElemByName<VogButton>(buttonName)) {
        button->SetInteractable(enabled);
    } else {
        DebugWarning("Can't find button with name: " + std::string(buttonName) + " in GUI context: " +
                     GetObject().Name());
    }
    return *this;
}

// Gives the part after the last dot: "SingleScreen.Gameplay" becomes "Gameplay", and a name
// without a dot comes back whole.
std::string GuiElement::GetGUIElemName() const {
    const std::string& name = GetObject().Name();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The search result can include this element itself, which would make RefreshStatesAndValues
// recurse without end. The filter compares object names, so a nested element that shares this
// one's name is left out too.
std::vector<GuiElement*> GuiElement::GuiElementsInChildren() const {
    std::vector<GuiElement*> children = GetObject().GetComponentsInChildren<GuiElement>(true);
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [this](GuiElement* e) { return e->GetObject().Name() == GetObject().Name(); }),
                   children.end());
    return children;
}

void GuiElement::DebugWarning(const std::string& message) const {
    const Managers::GuiManager* gui = Gui();
    // Without a manager there is no flag to consult, and the warning is logged.
    if (!gui || gui->DebugGUIErrors) {
        Platform::Log::Warning(message);
    }
}

// ---- visibility and interaction ---------------------------------------------------------------

Platform::CanvasGroup* GuiElement::GroupController() const {
    return GetObject().GetComponent<Platform::CanvasGroup>();
}

bool GuiElement::IsInteractable() const {
    const Platform::CanvasGroup* group = GroupController();
    // Both flags must be on, and an element without a CanvasGroup counts as not interactable,
    // which also makes Back do nothing.
    return group && group->interactable && group->blocksRaycasts;
}

void GuiElement::Interactable(bool active) {
    if (Platform::CanvasGroup* group = GroupController()) {
        group->interactable = active;
        group->blocksRaycasts = active;
    }
}

float GuiElement::Alpha() const {
    const Platform::CanvasGroup* group = GroupController();
    return group ? group->alpha : 1;
}

void GuiElement::SetAlpha(float alpha) {
    if (Platform::CanvasGroup* group = GroupController()) {
        group->alpha = alpha;
    }
}

void GuiElement::MakeVisible(bool active) {
    if (Platform::CanvasGroup* group = GroupController()) {
        group->alpha = active ? 1.0f : 0.0f;
        group->interactable = active;
        group->blocksRaycasts = active;
        // The flag changes only together with a CanvasGroup; without one, visible keeps its old
        // value.
        visible = active;
    }
}

// ---- the hooks that do nothing unless an element gives them a meaning -------------------------

void GuiElement::Open() {
    Platform::Log::Error("An empty (not implemented) Open() function has just been called from GuiElement: " +
                         GetObject().Name());
}

void GuiElement::Close() {
    Platform::Log::Error("An empty (not implemented) Close() function has just been called from GuiElement: " +
                         GetObject().Name());
}

void GuiElement::Cancel() {
    Platform::Log::Error("An empty (not implemented) Cancel() function has just been called from GuiElement: " +
                         GetObject().Name());
}

void GuiElement::Back() {
    // Back is ignored while input is off, which includes the time between BaseBeforeEnter and
    // BaseAfterEnter on an element with a CanvasGroup.
    if (IsBackable() && IsInteractable()) {
        Close();
    }
}

GuiElement& GuiElement::SetPostOpenAction(Action action) {
    PostOpenAction = std::move(action);
    return *this;
}

GuiElement& GuiElement::SetPostCloseAction(Action action) {
    PostCloseAction = std::move(action);
    return *this;
}

GuiElement& GuiElement::SetContext(GuiElement* newContext) {
    context = newContext;
    return *this;
}

GuiElement& GuiElement::SetNextAction(Action action) {
    nextAction = std::move(action);
    return *this;
}

void GuiElement::Next() {
    Run(nextAction);
}

// Each entry calls through this, so overrides of Open, Close and the rest are honoured, and the
// table must not outlive the element.
GuiElement::ActionTable GuiElement::Actions() {
    return {
        {"Next", [this] { Next(); }},   {"Close", [this] { Close(); }}, {"Cancel", [this] { Cancel(); }},
        {"Back", [this] { Back(); }},   {"Open", [this] { Open(); }},
    };
}

namespace {

// "OpenScreen:Levels", "OpenPopup:Pause", "OnScreen:Gameplay/GoToMainMenu": a layout's way to reach
// another element by name.
std::optional<std::function<void(Managers::GuiManager&)>> HandOver(std::string_view name) {
    // Gives the text after the prefix, or nothing when the prefix does not match. It is copied
    // into a string because the returned functions must not depend on the caller's view.
    const auto target = [name](std::string_view prefix) {
        return name.substr(0, prefix.size()) == prefix ? std::optional(std::string(name.substr(prefix.size())))
                                                       : std::nullopt;
    };
    if (auto screen = target("OpenScreen:")) {
        return [screen = *screen](Managers::GuiManager& gui) { gui.Open(screen); };
    }
    if (auto popup = target("OpenPopup:")) {
        return [popup = *popup](Managers::GuiManager& gui) { gui.OpenPopup(popup); };
    }
    if (auto onScreen = target("OnScreen:")) {
        // Splits at the first slash. "Gameplay/OpenPopup:Pause" has it at index 8, giving screen
        // "Gameplay" and action "OpenPopup:Pause", which that screen's InvokeAction treats as a
        // hand-over in turn.
        const std::size_t slash = onScreen->find('/');
        if (slash == std::string::npos) {
            // Without a slash this is no hand-over, and the caller falls back to looking the whole
            // name up in the element's own table.
            return std::nullopt;
        }
        std::string screen = onScreen->substr(0, slash);
        std::string action = onScreen->substr(slash + 1);
        return [screen, action](Managers::GuiManager& gui) {
            if (SingleScreen* target = gui.GetScreenByName(screen)) {
                target->InvokeAction(action);
            }
        };
    }
    return std::nullopt;
}

} // namespace

// Tells only that the name is understood. A hand-over counts even if its target does not exist.
bool GuiElement::HasAction(std::string_view name) {
    return HandOver(name).has_value() || Actions().count(name) > 0;
}

bool GuiElement::InvokeAction(std::string_view name) {
    if (auto handOver = HandOver(name)) {
        if (Managers::GuiManager* gui = Gui()) {
            (*handOver)(*gui);
        }
        // A recognised hand-over reports true even when there is no manager to run it or the
        // target screen rejects the action.
        return true;
    }
    // The local table keeps the chosen function alive while it runs.
    const ActionTable actions = Actions();
    const auto found = actions.find(name);
    if (found == actions.end()) {
        return false;
    }
    found->second();
    return true;
}

// ---- the lifecycle ----------------------------------------------------------------------------

VogUiAnimationsWrapper* GuiElement::EnterAnimation() {
    return enableAppearanceAnims && onEnter ? &*onEnter : nullptr;
}

VogUiAnimationsWrapper* GuiElement::ExitAnimation() {
    return enableAppearanceAnims && onExit ? &*onExit : nullptr;
}

void GuiElement::Guarded(const char* hook, const std::function<void()>& call, bool alsoLog) {
    try {
        call();
    } catch (const std::exception& error) {
        const std::string message = GetObject().Name() + "." + hook + " threw: " + error.what();
        if (alsoLog) {
            Platform::Log::Error(message);
        }
        ReportNonFatal(message);
    }
}

// Brings the element on screen. Contents are refreshed and the hooks run between the animation's
// Prepare and Trigger, so a hook can fill in texts before the animation starts.
void GuiElement::BaseBeforeEnter() {
    if (VogUiAnimationsWrapper* enter = EnterAnimation()) {
        enter->Prepare();
    }
    GetObject().SetActive(true);
    if (ReusablesManager* reusables = ReusablesManager::InstanceIfPresent()) {
        reusables->ReactivateReusables(*this);
    }
    UpdateTextSizeGroups();
    RefreshStatesAndValues();
    ReInitButtonsSound();
    MakeVisible(true);
    // Must follow MakeVisible, which turns input on as well. Input stays off until BaseAfterEnter.
    Interactable(false);
    // Runs before the hooks so that a text set by BeforeEnter is not replaced by its translation
    // here.
    UpdateLocalizedTexts();
    Guarded("BeforeEnter", [this] { BeforeEnter(); }, true);
    for (GuiElement* child : GuiElementsInChildren()) {
        child->Guarded("BeforeEnter", [child] { child->BeforeEnter(); }, true);
    }
    // Asked for again because a hook may have changed onEnter or enableAppearanceAnims since
    // Prepare.
    if (VogUiAnimationsWrapper* enter = EnterAnimation()) {
        enter->Trigger();
    }
    // Has to come last: without an animation this call carries the state through to Open before it
    // returns.
    SetInternalState(ElemState::Open);
}

void GuiElement::BaseAfterEnter() {
    Interactable(true);
    Guarded("AfterEnter", [this] { AfterEnter(); }, false);
    for (GuiElement* child : GuiElementsInChildren()) {
        child->Guarded("AfterEnter", [child] { child->AfterEnter(); }, false);
    }
}

void GuiElement::BaseBeforeLeave() {
    // The element's own hook still sees input as it was; its children's hooks run after input is
    // off.
    Guarded("BeforeLeave", [this] { BeforeLeave(); }, true);
    Interactable(false);
    for (GuiElement* child : GuiElementsInChildren()) {
        child->Guarded("BeforeLeave", [child] { child->BeforeLeave(); }, true);
    }
    if (VogUiAnimationsWrapper* exit = ExitAnimation()) {
        exit->Prepare();
        exit->Trigger();
    }
    SetInternalState(ElemState::Closed);
}

// Final part of closing, called from ChangeToClosed when the state is already Closed. The
// AfterLeave hooks run before Reset, so they can still read the values it clears, and deactivation
// comes after everything else.
void GuiElement::BaseAfterLeave() {
    Interactable(true);
    if (ReusablesManager* reusables = ReusablesManager::InstanceIfPresent()) {
        reusables->DectivateReusables(*this);
    }
    MakeVisible(false);
    // Also ends a pending AppearanceWait, such as an entry wait left over when the element is
    // closed in the middle of opening.
    StopAllRunningRoutines();
    Guarded("AfterLeave", [this] { AfterLeave(); }, false);
    for (GuiElement* child : GuiElementsInChildren()) {
        child->Guarded("AfterLeave", [child] { child->AfterLeave(); }, false);
    }
    Reset();
    GetObject().SetActive(false);
}

// Children go through the same virtual method, so an override in a nested element takes effect
// here.
void GuiElement::RefreshStatesAndValues() {
    Reset();
    ResetAllButtonsState();
    for (GuiElement* child : GuiElementsInChildren()) {
        child->RefreshStatesAndValues();
    }
    if (Managers::GuiManager* gui = Gui()) {
        gui->DisplayPendingNotificationDialogs();
    }
}

void GuiElement::SetInternalState(ElemState newState) {
    if (newState == ElemState::Open) {
        ChangeToOpen();
    } else if (newState == ElemState::Closed) {
        ChangeToClosed();
    } else {
        state = ElemState::Zombie;
    }
}

void GuiElement::ChangeToOpen() {
    Managers::GuiManager* gui = Gui();
    // First pass. Zombie must be set before the wait is arranged, because the callback may run
    // immediately and acts only on a Zombie element.
    if (state == ElemState::Closed) {
        if (gui) {
            gui->BeforeOpen(*this);
        }
        state = ElemState::Zombie;
        // A Ref is captured instead of this because the element may be gone when the wait ends.
        // The state test drops the callback if the element was opened or closed by other means
        // meanwhile.
        OnGuiElemAppearanceAnimFinish([self = Platform::Ref<GuiElement>(this)] {
            if (self && self->state == ElemState::Zombie) {
                self->SetInternalState(ElemState::Open);
            }
        }, EnterAnimation(), 0, {});
        return;
    }
    // Second pass, once the entry is over. The manager's AfterOpen runs while the state still
    // reads Zombie.
    if (gui) {
        gui->AfterOpen(*this);
    }
    state = ElemState::Open;
}

void GuiElement::ChangeToClosed() {
    if (state == ElemState::Closed) {
        return;
    }
    // Completes a close. An element still in its entry animation is Zombie too, so closing it
    // lands here directly and does not wait for the exit animation.
    if (state == ElemState::Zombie) {
        state = ElemState::Closed;
        BaseAfterLeave();
        if (Managers::GuiManager* gui = Gui()) {
            gui->AfterClose(*this);
        }
        return;
    }
    state = ElemState::Zombie;
    const Platform::Ref<GuiElement> self(this);
    const auto closeIfStillClosing = [self] {
        if (self && self->state == ElemState::Zombie) {
            self->SetInternalState(ElemState::Closed);
        }
    };
    Managers::GuiManager* gui = Gui();
    const GuiElement* other = gui ? gui->GetCorrespondingCurrentItem(*this) : nullptr;
    // The early hand-over needs another current item, both elements marked
    // animationWithTransition, and a non-zero offset.
    const bool overlaps = other && other != this && animationWithTransition &&
                          other->animationWithTransition && onExitOffset != 0;
    if (overlaps) {
        // The next element starts its entry while this one is still on its way out.
        OnGuiElemAppearanceAnimFinish(closeIfStillClosing, ExitAnimation(), onExitOffset, [self] {
            if (self) {
                if (Managers::GuiManager* manager = Gui()) {
                    manager->AfterClose(*self);
                }
                // AfterClose is called again when the exit completes. Clearing the action here
                // means that second call finds none.
                self->PostCloseAction = {};
            }
        });
    } else {
        OnGuiElemAppearanceAnimFinish(closeIfStillClosing, ExitAnimation(), 0, {});
    }
}

// Runs postAction when the animation time is over. With no wrapper or an inactive element it runs
// immediately, and transitionAction is not run at all.
void GuiElement::OnGuiElemAppearanceAnimFinish(Action postAction, VogUiAnimationsWrapper* animWrapper, float offset,
                                               Action transitionAction) {
    if (!animWrapper || !IsActiveAndEnabled()) {
        Run(postAction);
        return;
    }
    // The first deadline includes the offset. With a length of 1.0 and an offset of -0.3, the
    // transition comes after 0.7 seconds and postAction after 1.0.
    const double deadline = Platform::Time::RealTimeSinceStart() + animWrapper->AnimTimeLength() + offset;
    StartRoutine(AppearanceWait(std::move(postAction), deadline, offset, std::move(transitionAction)));
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle across a suspension.
Platform::Routine GuiElement::AppearanceWait(Action postAction, double deadline, float offset, Action transitionAction) {
    while (Platform::Time::RealTimeSinceStart() <= deadline) {
        co_await Platform::Wait::NextFrame();
    }
    Run(transitionAction);
    // Takes the offset back out, leaving the plain animation length. For a zero or positive offset
    // that moment has already passed, so postAction follows transitionAction without another wait.
    deadline -= offset;
    while (Platform::Time::RealTimeSinceStart() <= deadline) {
        co_await Platform::Wait::NextFrame();
    }
    Run(postAction);
}

// ---- texts, sizes and buttons -----------------------------------------------------------------

void GuiElement::UpdateLocalizedTexts() {
    Managers::GuiManager* gui = Gui();
    if (!gui) {
        return;
    }
    for (Platform::Label* label : GetAllElems<Platform::Label>()) {
        // Labels an applier drives follow their applier.
        if (!label->GetObject().Parent() || !label->GetObject().Parent()->GetComponent<TextApplier>()) {
            gui->GetTextTranslation(*label);
        }
    }
    for (TextApplier* text : GetAllElems<TextApplier>()) {
        gui->GetTextTranslation(*text);
    }
}

void GuiElement::UpdateTextSizeGroups() {
    for (TextSizeGroup* group : GetObject().GetComponents<TextSizeGroup>()) {
        group->SetSizeMinimal();
    }
}

void GuiElement::ResetAllButtonsState() {
    for (Platform::Button* button : GetAllElems<Platform::Button>()) {
        // Disabled buttons are skipped so that the toggle does not enable them; the others end as
        // they began.
        if (button->interactable) {
            button->interactable = false;
            button->interactable = true;
        }
    }
}

void GuiElement::ReInitButtonsSound() {
    for (Platform::Button* button : GetAllElems<Platform::Button>()) {
        const Platform::Ref<Platform::Component> ref(button);
        // Entry repeats this on each opening. The list keeps a button from getting a second click
        // handler, while buttons added since the last opening still get theirs.
        if (std::find(soundedButtons.begin(), soundedButtons.end(), ref) != soundedButtons.end()) {
            continue;
        }
        soundedButtons.push_back(ref);
        button->onClick.Add([] {
            if (Managers::GuiManager* gui = Gui()) {
                gui->PlayButtonOnClickAction();
            }
        });
    }
}

// ---- the kinds --------------------------------------------------------------------------------

void SingleScreen::Open() {
    if (Managers::GuiManager* gui = Gui()) {
        gui->Open(*this);
    }
}

void SingleScreen::Close() {
    if (Managers::GuiManager* gui = Gui()) {
        gui->Close();
    }
}

// Unlike the base version this does not close the screen; it asks the manager for the previous one
// on the stack.
void SingleScreen::Back() {
    if (IsBackable() && IsInteractable()) {
        if (Managers::GuiManager* gui = Gui()) {
            gui->DisplayPendingNotificationDialogs();
            gui->TryToOpenPreviousScreenFromStack();
        }
    }
}

void Popup::Open() {
    if (Managers::GuiManager* gui = Gui()) {
        gui->OpenPopup(*this);
    }
}

// Close() without arguments arrives here with an empty action, so overriding this version covers
// both.
void Popup::Close(Action afterCloseAction) {
    if (Managers::GuiManager* gui = Gui()) {
        gui->ClosePopup(*this, afterCloseAction);
    }
}

void Popup::FocusLostRefresh() {
    if (Platform::CanvasGroup* group = GroupController()) {
        // blocksRaycasts stays on, so only one of the two flags drops. That is enough to make
        // IsInteractable false, and Back is ignored until focus returns.
        group->interactable = false;
    }
}

void Popup::FocusRetrievedRefresh() {
    if (Platform::CanvasGroup* group = GroupController()) {
        group->interactable = true;
    }
}

void Popup::MakeVisible(bool active) {
    GuiElement::MakeVisible(active);
    if (Managers::GuiManager* gui = Gui()) {
        gui->ActivateBluringOverlayFor(active, *this);
    }
}

void Dialog::Open(bool cancelButtonVisible) {
    if (Managers::GuiManager* gui = Gui()) {
        gui->OpenDialog(*this, cancelButtonVisible);
    }
}

void Dialog::Close() {
    Close({});
}

void Dialog::Close(Action closeAction) {
    if (Managers::GuiManager* gui = Gui()) {
        gui->CloseDialog(closeAction);
    }
}

void Dialog::Cancel() {
    // Close receives its own copy of the action, so clearing the member afterwards does not affect
    // it. The clearing keeps a later Cancel from repeating it.
    Close(cancelAction);
    cancelAction = {};
}

Dialog& Dialog::SetCancelAction(Action action) {
    cancelAction = std::move(action);
    return *this;
}

void Dialog::MakeVisible(bool active) {
    GuiElement::MakeVisible(active);
    if (Managers::GuiManager* gui = Gui()) {
        // The overlay is requested only when the dialog is shown and wants blur; hiding always
        // passes false.
        gui->ActivateBluringOverlayFor(active && blurBackground, *this);
    }
}

void WaitingOverlayBase::BeforeEnter() {
    UpdateLocalizedTexts();
    if (waitingCircle) {
        // Only the rotation restarts; angle keeps the speed it had reached.
        waitingCircle->transform.localRotation = 0;
    }
}

void WaitingOverlayBase::Update() {
    // visible is set by MakeVisible, so a hidden overlay leaves its circle still.
    if (!visible || !waitingCircle) {
        return;
    }
    // Clockwise on screen; the speed ramps up and drops back, the way a spinner breathes.
    waitingCircle->transform.localRotation -= angle;
    // The step grows per call, not by elapsed time. From 5 with the default 0.05 it takes about a
    // hundred updates to pass 10 and drop back to 5.
    angle += rotateSpeed;
    if (angle > 10) {
        angle = 5;
    }
}

void WaitingOverlayBase::MakeVisible(bool active) {
    GuiElement::MakeVisible(active);
    if (Managers::GuiManager* gui = Gui()) {
        gui->ActivateBluringOverlay(active && blurBackground, this);
    }
}

} // namespace Vog::Gui
