#pragma once
// GuiElement: the base of every screen, popup, dialog and overlay. One lifecycle with three states
// (Open, Closed, and Zombie while an entry or exit animation plays), the hooks concrete elements fill
// in, optional entry and exit animations whose length decides when a hand-over completes, and lookups
// of the pieces inside by name: the object of a piece looked up as T "Name" is named "T.Name"
// (VogButton.Cancel, SingleScreen.Gameplay). The GUI manager drives the Base... entry points.

#include "framework/gui/VogUiAnimationsWrapper.h"
#include "framework/managers/AudioClipName.h"
#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/services/EnumNames.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Platform {
class CanvasGroup;
class Label;
class Image;
class RectTransform;
} // namespace Platform

namespace Vog::Gui {

class TextApplier;
class VogButton;

enum class ElemState { Open = 0, Closed = 1, Zombie = 2 };
GLOOMHALL_ENUM_NAMES(ElemState, Open, Closed, Zombie)

// The prefix a piece's object name carries: the class's GUI_NAME, or these engine pieces' names.
template <class T> constexpr std::string_view GuiNameOf() {
    return T::GUI_NAME;
}
template <> constexpr std::string_view GuiNameOf<Platform::Image>() {
    return "Image";
}
template <> constexpr std::string_view GuiNameOf<Platform::Label>() {
    return "Label";
}
template <> constexpr std::string_view GuiNameOf<Platform::RectTransform>() {
    return "Rect";
}

class GuiElement : public Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "GuiElement";

    bool visible = false;
    Platform::Ref<GuiElement> context;
    Action nextAction;
    bool isBackable = true;
    Action PostOpenAction;
    Action PostCloseAction;
    bool enableAppearanceAnims = false;
    std::optional<VogUiAnimationsWrapper> onEnter;
    std::optional<VogUiAnimationsWrapper> onExit;
    bool animationWithTransition = false;
    float onExitOffset = 0;
    Platform::Ref<Platform::Object> appearanceAnimsObject;
    // The names of the shared pieces this element shows while open.
    std::vector<std::string> reusables;

    ElemState State() const { return state; }
    bool IsInState(ElemState s) const { return state == s; }
    void ForceState(ElemState newState) { SetInternalState(newState); }
    // Closed without any hook: for an element taken off screen by force.
    void MarkClosed() { state = ElemState::Closed; }
    bool IsVisible() const { return visible; }
    bool IsInteractable() const;
    void Interactable(bool active);
    float Alpha() const;
    void SetAlpha(float alpha);
    Platform::CanvasGroup* GroupController() const;

    virtual bool IsBackable() const { return isBackable; }
    virtual void Reset() {}
    virtual void Open();
    virtual void Close();
    virtual void Cancel();
    virtual void Back();
    virtual void BeforeEnter() {}
    virtual void AfterEnter() {}
    virtual void BeforeLeave() {}
    virtual void AfterLeave() {}
    virtual void AfterResolutionChanged() {}
    virtual void FocusLostRefresh() {}
    virtual void FocusRetrievedRefresh() {}
    virtual void RefreshStatesAndValues();
    virtual void MakeVisible(bool active);
    // What layouts may bind a button to, by name ("Next", "Close"...); kinds add their own.
    using ActionTable = std::map<std::string, Action, std::less<>>;
    virtual ActionTable Actions();
    // False when the element has no action of that name. "OpenScreen:Name" and "OpenPopup:Name" hand
    // over to another element; "OnScreen:Name/Action" runs that screen's action (a popup's button
    // telling the screen under it), nothing when the screen is not built.
    bool InvokeAction(std::string_view name);
    bool HasAction(std::string_view name);

    void BaseBeforeEnter();
    void BaseAfterEnter();
    void BaseBeforeLeave();
    void BaseAfterLeave();
    void BaseAfterResolutionChanged() { AfterResolutionChanged(); }
    void BaseFocusLostRefresh() { FocusLostRefresh(); }
    void BaseFocusRetrievedRefresh() { FocusRetrievedRefresh(); }

    GuiElement& SetPostOpenAction(Action action);
    GuiElement& SetPostCloseAction(Action action);
    GuiElement& SetContext(GuiElement* newContext);
    GuiElement& SetNextAction(Action action);
    void Next();
    bool IsNextActionSet() const { return static_cast<bool>(nextAction); }

    // The piece of type T whose object is named "<T's GUI name>.<name>"; none when there is none.
    // The map is built on the first lookup of a type and kept: pieces added later are not seen.
    template <class T> T* GetElemByName(std::string_view name) {
        Platform::Component* found = LookUp(typeid(T), GuiNameOf<T>(), name, [this](std::vector<Platform::Component*>& out) {
            for (T* piece : GetObject().GetComponentsInChildren<T>(true)) {
                out.push_back(dynamic_cast<Platform::Component*>(piece));
            }
        });
        return dynamic_cast<T*>(found);
    }
    template <class T> std::vector<T*> GetAllElems() const { return GetObject().GetComponentsInChildren<T>(true); }
    // Any object of that exact name under the element: layers and frames that are no component's.
    Platform::Object* GetNode(std::string_view name) const;

    template <class T> GuiElement& ActivateElement(std::string_view name, bool active) {
        if (T* piece = GetElemByName<T>(name)) {
            dynamic_cast<Platform::Component*>(piece)->GetObject().SetActive(active);
        }
        return *this;
    }
    GuiElement& SetText(std::string_view textName, const std::string& value, bool append = false);
    GuiElement& AppendText(std::string_view textName, const std::string& value) { return SetText(textName, value, true); }
    GuiElement& EnableButton(std::string_view buttonName, bool enabled);
    std::string GetGUIElemName() const;
    std::vector<GuiElement*> GuiElementsInChildren() const;

    void UpdateLocalizedTexts();
    void UpdateTextSizeGroups();
    void ResetAllButtonsState();
    void ReInitButtonsSound();
    void DebugWarning(const std::string& message) const;

protected:
    void SetInternalState(ElemState newState);
    void OnGuiElemAppearanceAnimFinish(Action postAction, VogUiAnimationsWrapper* animWrapper, float offset,
                                       Action transitionAction);
    VogUiAnimationsWrapper* EnterAnimation();
    VogUiAnimationsWrapper* ExitAnimation();

private:
    using Collect = std::function<void(std::vector<Platform::Component*>&)>;
    Platform::Component* LookUp(std::type_index type, std::string_view prefix, std::string_view name,
                                const Collect& collect);
    void ChangeToOpen();
    void ChangeToClosed();
    // Runs a hook and tells what it threw; the lifecycle goes on either way.
    void Guarded(const char* hook, const std::function<void()>& call, bool alsoLog);
    Platform::Routine AppearanceWait(Action postAction, double deadline, float offset, Action transitionAction);

    ElemState state = ElemState::Closed;
    std::map<std::type_index, std::map<std::string, Platform::Ref<Platform::Component>, std::less<>>> elems;
    std::vector<Platform::Ref<Platform::Component>> soundedButtons;
};

// A full-screen page; one is current at a time, and the stackable ones are remembered for Back.
class SingleScreen : public GuiElement {
public:
    static constexpr std::string_view GUI_NAME = "SingleScreen";

    bool stackable = false;
    bool ambientAllowed = true;
    // The music this screen brings with it; none keeps whatever plays.
    Sounds::AudioClipName ambientSoundAudioClip = Sounds::AudioClipName::none;
    std::string screenTitle;
    std::string screenBackground = "Default";
    bool useSafeArea = true;

    virtual bool AmbientAllowed() const { return ambientAllowed; }
    void Open() override;
    void Close() override;
    void Back() override;
};

class Popup : public GuiElement {
public:
    static constexpr std::string_view GUI_NAME = "Popup";

    bool blurBackground = true;
    bool promptSoundAllowed = true;

    void Open() override;
    void Close() override { Close({}); }
    virtual void Close(Action afterCloseAction);
    void FocusLostRefresh() override;
    void FocusRetrievedRefresh() override;
    void MakeVisible(bool active) override;
};

class Dialog : public GuiElement {
public:
    static constexpr std::string_view GUI_NAME = "Dialog";

    bool promptSoundAllowed = true;
    bool blurBackground = true;
    bool blursPopup = false;
    bool contextInteractable = false;
    Action cancelAction;

    void Open() override { Open(true); }
    void Open(bool cancelButtonVisible);
    void Close() override;
    void Close(Action closeAction);
    void Cancel() override;
    Dialog& SetCancelAction(Action action);
    void MakeVisible(bool active) override;
};

// The spinner shown while the game waits on something; Back is ignored while it shows.
class WaitingOverlayBase : public GuiElement {
public:
    static constexpr std::string_view GUI_NAME = "WaitingOverlay";

    bool defaultBlurEnabled = true;
    Platform::Ref<Platform::Object> waitingCircle;
    float rotateSpeed = 0.05f;
    float angle = 5;
    bool blurBackground = true;

    bool IsBackable() const override { return false; }
    void BeforeEnter() override;
    void Update() override;
    void MakeVisible(bool active) override;
};

} // namespace Vog::Gui
