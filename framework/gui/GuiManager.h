#pragma once
// GuiManager: the one component on the GUI root. It decides which elements are current (one screen,
// at most one popup over it, at most one dialog over both), drives the hand-over between them (closing
// what is in the way, waiting for its exit animation, then opening), keeps the back-stack of screens,
// routes the device Back key, switches the blur layer, the waiting overlay and the click blocker, and
// registers the localisable labels. The interface itself is data: at preparation it builds its layers
// and loads every layout listed in content/gui/index.json into the matching container.

#include "framework/gui/BackgroundManager.h"
#include "framework/gui/GuiElement.h"
#include "framework/managers/Manager.h"
#include "platform/core/Math.h"
#include "platform/render/RuntimeTextures.h"
#include "platform/services/WebRequests.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Camera;
class Label;
} // namespace Platform

namespace Vog::Gui {
class ConsoleGuiElement;
class GenericMsgBox;
} // namespace Vog::Gui

namespace Vog::Managers {

using Gui::Dialog;
using Gui::GuiElement;
using Gui::Popup;
using Gui::SingleScreen;

class GuiManager : public Manager<GuiManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::GuiManager";
    static constexpr std::string_view PRIVACY_POLICY_SCREEN = "PrivacyPolicy";
    static constexpr std::string_view GENERIC_MSG_BOX = "GenericMsgBox";
    static constexpr std::string_view FIRST_LAYER_CAMERA = "FirstLayerCamera";
    static constexpr std::string_view LAYOUT_INDEX = "gui/index";
    static constexpr float TABLET_CANVAS_SCALER_FACTOR_DEFAULT = 0.2f;
    static constexpr float PHONE_CANVAS_SCALER_FACTOR_DEFAULT = 1.0f;
    static constexpr float TABLET_DETECT_RATIO_DEFAULT = 1.444f;

    using Action = std::function<void()>;

    bool useAndroidBackButton = true;
    bool DebugGUIErrors = true;
    Platform::Ref<GuiElement> ElemToOpen;
    bool IsActiveBluringOverlay = false;
    std::function<void(bool)> customToggleBluringOverlayAction;
    Action PlayButtonOnClick;
    Action PlayButtonOnPress;

    // Screens.
    SingleScreen* Open(std::string_view screenName, const Action& executeAfter = {});
    SingleScreen* Open(SingleScreen& screen, const Action& executeAfter = {});
    // The name the game uses: Open by name.
    void OpenScreen(std::string_view screenName, const Action& executeAfter = {}) { Open(screenName, executeAfter); }
    void Close(const Action& executeAfter = {});
    void Close(SingleScreen& screen, const Action& executeAfter);
    SingleScreen* GetScreenByName(std::string_view name);
    SingleScreen* GetMainMenuScreen() { return GetScreenByName("MainMenu"); }
    SingleScreen* GetCurrent() const { return currentScreen.Get(); }
    bool CurrentScreenFocused() const { return currentScreen && !currentPopup && !currentDialog; }

    // The back-stack.
    void AddToScreenStack(SingleScreen& screen) { screensStack.emplace_back(&screen); }
    void TryAddScreenToStack(SingleScreen& screen);
    void TryToOpenPreviousScreenFromStack();
    SingleScreen* PeekPreviousScreenFromStack();
    bool IsOnScreenStack(const SingleScreen& screen) const;
    void ClearScreensStack() { screensStack.clear(); }
    void CleanupScreenStack();
    int ScreenStackCounter() const { return static_cast<int>(screensStack.size()); }
    std::vector<std::string> ScreenStackNames() const;

    // Popups.
    Popup* OpenPopup(std::string_view popupName);
    Popup* OpenPopup(Popup& popup) { return OpenPopup(popup, currentScreen.Get()); }
    void ClosePopup(const Action& afterCloseAction = {});
    void ClosePopup(Popup& popup, const Action& executeAfter);
    Popup* GetPopup(std::string_view name);
    Popup* GetCurrentPopup() const { return currentPopup.Get(); }

    // Dialogs.
    Dialog* OpenDialog(std::string_view dialogName, bool cancelButtonVisible);
    Dialog* OpenDialog(Dialog& dialog, bool cancelButtonVisible) {
        return OpenDialog(dialog, currentScreen.Get(), cancelButtonVisible);
    }
    void CloseDialog(const Action& afterCloseAction = {});
    Dialog* GetDialog(std::string_view name);
    Dialog* GetCurrentDialog() const { return currentDialog.Get(); }
    Dialog* ForceSetCurrentDialog(Dialog* dialog);
    Gui::GenericMsgBox* GetGenericDialog(bool cancelButtonVisible);

    // Called by the element lifecycle, in this order for one element.
    void BeforeOpen(GuiElement& element);
    void AfterOpen(GuiElement& element);
    void AfterClose(GuiElement& element);

    void OnBack();
    bool IsBackable() const;
    GuiElement* GetCorrespondingCurrentItem(const GuiElement& element) const;

    // The blur layer.
    void ActivateBluringOverlay(bool active, GuiElement* context);
    void ActivateBluringOverlayFor(bool active, const Dialog& context);
    void ActivateBluringOverlayFor(bool active, const Popup& context);
    void TurnOnBluringOverlay(const GuiElement* context);
    void TurnOffBluringOverlay(const GuiElement* context);
    void ToggleBluringOverlay(bool active);

    // The waiting overlay and the click blocker.
    void OpenWaitingOverlay(bool activateBlur);
    void OpenWaitingOverlay();
    void CloseWaitingOverlay();
    bool IsWaitingOverlayOpen() const;
    // The overlay a layout made is taken on loading; tests and tools may hand one over.
    void SetWaitingOverlay(Gui::WaitingOverlayBase* overlay) { waitingOverlay = overlay; }
    void SetActivateGuiClickBlocker(bool active) { SetGuiClickBlockerActive(active, 1.0f); }
    void SetGuiClickBlockerActive(bool isActive, float automaticTurnOffInSeconds);
    bool IsGuiClickBlockerActive() const;

    // Outside the hand-over rules: the privacy step, the console, the waiting overlay.
    GuiElement* ForceOpenGuiElement(GuiElement* element);
    GuiElement* ForceCloseGuiElement(GuiElement* element);
    Popup* OpenPrivacyPolicyScreen();
    void ClosePrivacyPolicyScreen();
    // The developer console: on tells the console manager it opens, then forces it open; off forces
    // it closed. Without the argument it flips.
    void ToggleConsole();
    void ToggleConsole(bool state);
    Gui::ConsoleGuiElement* ConsoleGui() const { return consoleGui.Get(); }
    void OpenPrivacyPolicyDialog();
    void ClosePrivacyPolicyDialog();
    // The root's privacy step: shows the policy; `onAccepted` runs once the player accepts.
    void OpenPrivacyPolicy(Action onAccepted);
    void AcceptPrivacyPolicy();
    bool IsPrivacyPolicyWaiting() const { return static_cast<bool>(onPrivacyPolicyAccepted); }

    // Localisable labels: the text a label had when registered is its key ("{Continue}").
    void AddTextsReferences(GuiElement& dynamicElement);
    void RegisterLabels(Platform::Object& root);
    void GetTextTranslation(Platform::Label& label);
    void GetTextTranslation(Gui::TextApplier& text);
    std::string GetTextKey(const Platform::Label& label) const;
    std::string GetTextKey(const Gui::TextApplier& text) const;

    void PlayButtonOnClickAction();
    void PlayButtonOnPressAction();

    // Overrides a game may set before the interface is prepared; empty ones leave the defaults.
    static inline std::function<Platform::Vector2()> canvasScaleReferenceResolution;
    static inline std::function<float()> tabletDetectRatioFunc;
    std::function<float()> tabletCanvasScalerFactorFunc;
    std::function<float()> phoneCanvasScalerFactorFunc;

    static bool IsTabletResolution();
    static float TabletDetectRatio();
    static bool IsTabletRatio(Platform::Vector2 size);
    float TabletCanvasScalerFactor() const;
    float PhoneCanvasScalerFactor() const;
    // The display's own choice, by its proportions alone, at start and after every turn or resize:
    // a phone held sideways keeps the phone's match, or its bars would fill the screen.
    void PrepareCanvasScalers();
    void PrepareCanvasScalers(bool isTabletScaling);

    // Positions between the two layers, in screen pixels (a layer may be moved or scaled on its own).
    Platform::Vector2 FirstLayerPosToSecond(Platform::Vector2 position);
    Platform::Vector2 SecondLayerPosToFirst(Platform::Vector2 position);
    // Through the camera object "FirstLayerCamera" when the scene has one; the layers are drawn in
    // screen space, so without it a first-layer position already is a screen point. Viewport points
    // are fractions of the screen from its bottom left, as anchors are.
    Platform::Vector2 FirstLayerWorldToScreenPoint(Platform::Vector3 position) const;
    Platform::Vector2 FirstLayerWorldToViewportPoint(Platform::Vector3 position) const;
    void SetFirstLayerCameraSize(float size);

    // Fetches a picture from an http or https address over the frames it takes and decodes it; the
    // texture goes to `successAction` (its Name is the sprite an Image shows), or the reason is logged
    // and `failureAction` runs. The request is released first. The manager keeps one texture per
    // address: fetching it again replaces the pixels under the same name, so what shows it updates.
    using TextureAction = std::function<void(const Platform::RuntimeTexture&)>;
    void GetRemoteTexture(const std::string& imgUrl, TextureAction successAction, Action failureAction);
    // Frees the address's texture; the manager frees the rest when it goes.
    void ReleaseRemoteTexture(const std::string& imgUrl);

    // This game queues no notification dialogs of its own (PendingDialogsBuilder serves its
    // callers), so this only runs `action` when one is given; elements call it with none on refresh
    // and on Back.
    void DisplayPendingNotificationDialogs(const Action& action = {});

    std::string GetGuiManagerStatus() const;
    // The names asked for through OpenScreen and OpenPopup by name, in order: what the game wanted.
    const std::vector<std::string>& OpenedScreens() const { return openedScreens; }
    const std::vector<std::string>& OpenedPopups() const { return openedPopups; }

    Platform::Object* FirstLayer() const { return firstLayer.Get(); }
    Platform::Object* SecondLayer() const { return secondLayer.Get(); }
    Platform::Object* ScreensContainer() const { return screensContainer.Get(); }
    Platform::Object* PopupsContainer() const { return popupsContainer.Get(); }
    Platform::Object* DialogsContainer() const { return dialogsContainer.Get(); }
    Platform::Object* BluringOverlay() const { return bluringOverlay.Get(); }
    Platform::Object* ReusablesRoot() const { return reusablesRoot.Get(); }
    // The backdrops the layouts brought; tests and tools may hand some over.
    Gui::BackgroundManager* Backgrounds() const { return backgrounds.Get(); }
    void SetBackgrounds(Gui::BackgroundManager* manager) { backgrounds = manager; }
    GuiElement& RootElement() const { return *rootElement; }
    // Builds one layout of content/gui into the container its element kind belongs in.
    GuiElement* LoadLayout(std::string_view name);

    void Prepare() override;
    void Update() override;

private:
    SingleScreen* OpenScreenInternal(SingleScreen& newScreen, const Action& executeAfter, bool addCurrentScreenToStack);
    Popup* OpenPopup(Popup& popup, SingleScreen* context);
    Dialog* OpenDialog(Dialog& dialog, SingleScreen* context, bool cancelButtonVisible);
    void CloseDialog(Dialog& dialog, const Action& executeAfter);
    Platform::Routine FetchTexture(std::string url, TextureAction success, Action failure);
    // The decoded picture now held for `url`, or none with the reason.
    const Platform::RuntimeTexture* KeepRemoteTexture(const std::string& url, const Platform::FetchedPicture& picture,
                                                      std::string& error);
    void BuildLayers();
    void MakeLayerDummies();
    Platform::Camera* FirstLayerCamera() const;
    void LoadLayouts();
    void DeactivateElements();
    void SetContainersParent(Platform::Object& layer);
    void PutPopupsAfterBlur();
    template <class T> T* Find(std::string_view name, std::string_view what);

    Platform::Ref<Platform::Object> guiRoot;
    Platform::Ref<Platform::Object> firstLayer;
    Platform::Ref<Platform::Object> secondLayer;
    // Beneath the screens in the first layer: the backdrops a screen asks for.
    Platform::Ref<Platform::Object> backgroundsContainer;
    Platform::Ref<Platform::Object> screensContainer;
    Platform::Ref<Platform::Object> popupsContainer;
    Platform::Ref<Platform::Object> dialogsContainer;
    Platform::Ref<Platform::Object> bluringOverlay;
    Platform::Ref<Platform::Object> guiClickBlocker;
    Platform::Ref<Platform::Object> reusablesRoot;
    Platform::Ref<Platform::Object> firstLayerDummyObject;
    Platform::Ref<Platform::Object> secondLayerDummyObject;
    Platform::Ref<Gui::WaitingOverlayBase> waitingOverlay;
    Platform::Ref<Gui::BackgroundManager> backgrounds;
    Platform::Ref<GuiElement> rootElement;
    Platform::Ref<Gui::ConsoleGuiElement> consoleGui;
    Platform::Ref<SingleScreen> currentScreen;
    Platform::Ref<Popup> currentPopup;
    Platform::Ref<Dialog> currentDialog;
    std::vector<Platform::Ref<SingleScreen>> screensStack;
    std::map<const Platform::Label*, std::string> textKeysDict;
    std::map<const Gui::TextApplier*, std::string> meshTextKeysDict;
    std::vector<std::string> openedScreens;
    std::vector<std::string> openedPopups;
    // Fetched pictures by address, each under the name "remote:<n>" it got first.
    std::map<std::string, Platform::RuntimeTexture, std::less<>> remoteTextures;
    int remoteTexturesNamed = 0;
    Action onPrivacyPolicyAccepted;
    Platform::RoutineHandle clickBlockerOff;
    bool clickBlockerOffPending = false;
};

} // namespace Vog::Managers
