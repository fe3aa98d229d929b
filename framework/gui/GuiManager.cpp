/*
 * Builds the interface's layers, loads the layouts into them and runs the hand-over between
 * screens, popups and dialogs. There is one current element of each kind; opening another first
 * closes what stands in the way and then calls itself again from the closed element's
 * PostCloseAction. ElemToOpen names the element on its way in during that time, and AfterOpen
 * clears it. The blur follows the same state, partly by moving the popup and dialog containers
 * between the two layers. Prepare has to run first, since the rest relies on the containers it
 * makes.
 */
#include "framework/gui/GuiManager.h"

#include "framework/gui/BackgroundManager.h"
#include "framework/gui/ConsoleGuiElement.h"
#include "framework/gui/GenericMsgBox.h"
#include "framework/gui/GuiLayoutLoader.h"
#include "framework/gui/GuiReports.h"
#include "framework/gui/GuiSprite.h"
#include "framework/gui/ReusablesManager.h"
#include "framework/gui/SafeArea.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/managers/FeedbackHandler.h"
#include "framework/managers/I18n.h"
#include "framework/managers/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Format.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DisplayInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <filesystem>
#include <utility>

namespace Vog::Managers {
namespace {

using Sounds::AudioClipName;

constexpr Platform::Vector2 REFERENCE_RESOLUTION{540, 960};
// The blur stand-in: the game's night, dimmed, so whatever lies under a popup steps back.
constexpr Platform::Color BLUR_COLOR{0.03f, 0.02f, 0.06f, 0.72f};

// Callers may pass an empty action when nothing is to follow.
void Run(const GuiManager::Action& action) {
    if (action) {
        action();
    }
}

// Looks at the beginning alone: "{Continue}" and "${Continue}" count as keys, "Level {0}" does
// not.
bool IsTranslationText(const std::string& text) {
    return text.rfind('{', 0) == 0 || text.rfind("${", 0) == 0;
}

bool HoldsPlaceholder(const std::string& key) {
    return key.find("{0}") != std::string::npos;
}

// The interface works without a sound manager (tests, tools); it just stays silent.
void PlayGuiClip(AudioClipName clip) {
    if (SoundManager* sound = SoundManager::InstanceIfPresent()) {
        sound->PlayClip(clip);
    }
}

// A screen that allows music starts its own, if it has one; one that does not silences whatever plays.
void SwitchAmbientFor(const SingleScreen& screen) {
    SoundManager* sound = SoundManager::InstanceIfPresent();
    if (!sound) {
        return;
    }
    // A screen that allows music but names no clip leaves whatever is playing as it is.
    if (!screen.AmbientAllowed()) {
        sound->ToggleAmbient(false, sound->CurrentAmbient(), -1, false);
    } else if (screen.ambientSoundAudioClip != AudioClipName::none) {
        sound->ToggleAmbient(true, screen.ambientSoundAudioClip, -1, false);
    }
}

Platform::Object& Stretched(std::string name, Platform::Object& parent) {
    Platform::Object& object = Platform::CreateObject(std::move(name), &parent);
    Platform::RectTransform::Of(object).Stretch();
    return object;
}

} // namespace

// ---- preparation ------------------------------------------------------------------------------

void GuiManager::Prepare() {
    // The order matters. The layers must exist before layouts are put into them, and the layouts
    // must be in before their elements are switched off, their labels recorded and their canvases
    // scaled.
    BuildLayers();
    LoadLayouts();
    DeactivateElements();
    // Records the keys while the labels still show them; once a translation has replaced
    // "{Continue}", the label no longer tells which key it came from.
    RegisterLabels(*guiRoot);
    if (Gui::ReusablesManager* reusables = Gui::ReusablesManager::InstanceIfPresent()) {
        reusables->PrepareReusables();
    }
    PrepareCanvasScalers();
    MakeLayerDummies();
}

// Makes one node of zero size in each layer. Convert uses the pair to carry a position from one
// layer to the other.
void GuiManager::MakeLayerDummies() {
    const auto dummy = [](std::string name, Platform::Object& layer) {
        Platform::Object& object = Platform::CreateObject(std::move(name), &layer);
        Platform::RectTransform::Of(object).sizeDelta = {};
        return Platform::Ref<Platform::Object>(&object);
    };
    firstLayerDummyObject = dummy("firstLayerDummyObject", *firstLayer);
    secondLayerDummyObject = dummy("secondLayerDummyObject", *secondLayer);
}

// The order of creation is the order of the siblings, and later siblings lie over earlier ones. In
// the second layer the blur therefore comes first, then popups, dialogs and reusables, with the
// click blocker over them; PutPopupsAfterBlur restores this order after a move.
void GuiManager::BuildLayers() {
    Platform::Object& root = Platform::CreateObject("GuiRoot", &GetObject());
    guiRoot = &root;
    root.AddComponent<Platform::Canvas>().sortingOrder = 10;
    auto& scaler = root.AddComponent<Platform::CanvasScaler>();
    scaler.referenceResolution = REFERENCE_RESOLUTION;
    // A starting value; PrepareCanvasScalers sets the match again at the end of Prepare.
    scaler.matchWidthOrHeight = PHONE_CANVAS_SCALER_FACTOR_DEFAULT;
    rootElement = &root.AddComponent<GuiElement>();
    // An event system that is already there is used as it is, so a second one is not added beside
    // it.
    if (!Platform::EventSystem::Current()) {
        GetObject().AddComponent<Platform::EventSystem>();
    }
    firstLayer = &Stretched("FirstLayer", root);
    secondLayer = &Stretched("SecondLayer", root);
    backgroundsContainer = &Stretched("BackgroundsContainer", *firstLayer);
    screensContainer = &Stretched("ScreensContainer", *firstLayer);
    Platform::Object& blur = Stretched("BluringOverlay", *secondLayer);
    blur.AddComponent<Platform::Image>().color = BLUR_COLOR;
    blur.SetActive(false);
    bluringOverlay = &blur;
    popupsContainer = &Stretched("PopupsContainer", *secondLayer);
    dialogsContainer = &Stretched("DialogsContainer", *secondLayer);
    reusablesRoot = &Stretched("Reusables", *secondLayer);
    reusablesRoot->AddComponent<Gui::ReusablesManager>();
    Platform::Object& blocker = Stretched("GuiClickBlocker", *secondLayer);
    // Invisible, but it catches every press while it is up.
    blocker.AddComponent<Platform::Image>().color = Platform::Color{0, 0, 0, 0};
    blocker.SetActive(false);
    guiClickBlocker = &blocker;
    root.AddComponent<Gui::SafeArea>();
}

void GuiManager::LoadLayouts() {
    // A scene built without content (a bare test, a tool) has an interface without layouts.
    if (!std::filesystem::exists(Platform::Resources::ContentRoot() / (std::string(LAYOUT_INDEX) + ".json"))) {
        return;
    }
    const auto index = Platform::Resources::LoadJson(std::string(LAYOUT_INDEX));
    if (!index || !index->is_object()) {
        return;
    }
    // Layouts load in the order of the list, which also settles the order within a container.
    // Entries that are not texts are passed over.
    for (const auto& name : index->value("layouts", Platform::Json::array())) {
        if (name.is_string()) {
            LoadLayout(name.get<std::string>());
        }
    }
}

// Returns the element on the layout's root. None means either that the layout could not be built
// or that it is a shared piece without a GuiElement, which is kept all the same.
GuiElement* GuiManager::LoadLayout(std::string_view name) {
    Gui::GuiLayoutLoader loader(Gui::GuiComponentRegistry::Default());
    // Built under the screens first, because its kind is known only once its components exist; it
    // moves to its proper container below.
    Platform::Object* built = loader.Load(name, *screensContainer);
    if (!built) {
        return nullptr;
    }
    Platform::Object* container = screensContainer.Get();
    if (built->GetComponent<Popup>()) {
        container = popupsContainer.Get();
    } else if (built->GetComponent<Dialog>() || built->GetComponent<Gui::WaitingOverlayBase>()) {
        container = dialogsContainer.Get();
    } else if (auto* console = built->GetComponent<Gui::ConsoleGuiElement>()) {
        // Over everything else, the click blocker included.
        container = secondLayer.Get();
        consoleGui = console;
    } else if (auto* backdrops = built->GetComponent<Gui::BackgroundManager>()) {
        container = backgroundsContainer.Get();
        // The first background manager stays in charge; later ones are placed in the container but
        // not used from here.
        if (!backgrounds) {
            backgrounds = backdrops;
        }
    } else if (!built->GetComponent<GuiElement>()) {
        // A shared piece: it lives under the reusables' node.
        container = reusablesRoot.Get();
    }
    built->SetParent(container);
    if (auto* overlay = built->GetComponent<Gui::WaitingOverlayBase>()) {
        // Unlike the backgrounds, a later waiting overlay takes the place of an earlier one.
        waitingOverlay = overlay;
    }
    return built->GetComponent<GuiElement>();
}

void GuiManager::DeactivateElements() {
    for (GuiElement* element : guiRoot->GetComponentsInChildren<GuiElement>(true)) {
        // Plain GuiElements are left on. The root carries one, and switching that off would take
        // the whole interface with it.
        const bool kind = dynamic_cast<SingleScreen*>(element) || dynamic_cast<Popup*>(element) ||
                          dynamic_cast<Dialog*>(element) || dynamic_cast<Gui::WaitingOverlayBase*>(element) ||
                          dynamic_cast<Gui::ConsoleGuiElement*>(element);
        if (kind) {
            element->GetObject().SetActive(false);
        }
    }
}

void GuiManager::RegisterLabels(Platform::Object& root) {
    for (Platform::Label* label : root.GetComponentsInChildren<Platform::Label>(true)) {
        // Keys written as "${...}" are not recorded; TranslationFor recognises those by the
        // label's current text.
        if (!label->text.empty() && label->text.front() == '{') {
            // Known ones keep the key they were first given.
            textKeysDict.emplace(label, label->text);
        }
    }
    for (Gui::TextApplier* text : root.GetComponentsInChildren<Gui::TextApplier>(true)) {
        if (!text->Text().empty() && text->Text().front() == '{') {
            meshTextKeysDict.emplace(text, text->Text());
        }
    }
}

void GuiManager::AddTextsReferences(GuiElement& dynamicElement) {
    // For elements added after Prepare. Calling it again for the same element changes nothing, as
    // keys already recorded are kept.
    RegisterLabels(dynamicElement.GetObject());
}

// ---- canvas scaling ---------------------------------------------------------------------------

bool GuiManager::IsTabletRatio(Platform::Vector2 size) {
    // A size without area counts as a phone, which also keeps the division below from meeting a
    // zero.
    if (size.x <= 0 || size.y <= 0) {
        return false;
    }
    // The long side over the short one, so turning the device makes no difference: 1536 x 2048 and
    // 2048 x 1536 both give about 1.33, and 1080 x 2340 gives about 2.17. The squarer screen has
    // the smaller ratio.
    const float ratio = size.y < size.x ? size.x / size.y : size.y / size.x;
    return ratio < TabletDetectRatio();
}

bool GuiManager::IsTabletResolution() {
    return IsTabletRatio(Platform::DisplayInfo::ScreenSize());
}

float GuiManager::TabletDetectRatio() {
    // A function that has been set wins over the default and is asked anew on each call; the two
    // scaler factors below work the same way.
    return tabletDetectRatioFunc ? tabletDetectRatioFunc() : TABLET_DETECT_RATIO_DEFAULT;
}

float GuiManager::TabletCanvasScalerFactor() const {
    return tabletCanvasScalerFactorFunc ? tabletCanvasScalerFactorFunc() : TABLET_CANVAS_SCALER_FACTOR_DEFAULT;
}

float GuiManager::PhoneCanvasScalerFactor() const {
    return phoneCanvasScalerFactorFunc ? phoneCanvasScalerFactorFunc() : PHONE_CANVAS_SCALER_FACTOR_DEFAULT;
}

void GuiManager::PrepareCanvasScalers() {
    PrepareCanvasScalers(IsTabletResolution());
}

namespace {

// A match beyond 0..1 would extrapolate the scale; a resolution without area would divide by zero.
float SaneMatch(float factor) {
    // 1.5 becomes 1 and -0.2 becomes 0. A NaN fails both comparisons and also ends up as 0.
    if (factor >= 0 && factor <= 1) {
        return factor;
    }
    const float sane = factor > 1 ? 1.0f : 0.0f;
    Platform::Log::Warning(Platform::Format("GuiManager: canvas match {0} is outside 0..1; {1} is used", factor, sane));
    return sane;
}

std::optional<Platform::Vector2> SaneReferenceResolution(Platform::Vector2 resolution) {
    // A NaN already fails the comparison with zero; isfinite is there to turn away infinity.
    if (resolution.x > 0 && resolution.y > 0 && std::isfinite(resolution.x) && std::isfinite(resolution.y)) {
        return resolution;
    }
    Platform::Log::Warning(Platform::Format("GuiManager: reference resolution {0} x {1} has no area; the canvases keep theirs",
                                            resolution.x, resolution.y));
    return std::nullopt;
}

} // namespace

void GuiManager::PrepareCanvasScalers(bool isTabletScaling) {
    const float factor = SaneMatch(isTabletScaling ? TabletCanvasScalerFactor() : PhoneCanvasScalerFactor());
    // None covers both cases, no function set and an unusable answer, and either way the scalers
    // keep the resolution they have.
    const std::optional<Platform::Vector2> resolution =
        canvasScaleReferenceResolution ? SaneReferenceResolution(canvasScaleReferenceResolution()) : std::nullopt;
    for (Platform::CanvasScaler* scaler : GetObject().GetComponentsInChildren<Platform::CanvasScaler>(true)) {
        // A canvas with a fixed match keeps its own factor but still takes the new reference
        // resolution.
        const auto* parameters = scaler->GetObject().GetComponent<Gui::GuiCanvasParameters>();
        if (!parameters || !parameters->FixedCanvasScalerMatch()) {
            scaler->matchWidthOrHeight = factor;
        }
        if (resolution) {
            scaler->referenceResolution = *resolution;
        }
    }
    std::string message = Platform::Format("GuiManager.PrepareCanvasScalers. ScaleFactor set to {0} ", factor);
    if (resolution) {
        message += Platform::Format("ReferenceResolution {0}", Platform::Format("({0}, {1})", resolution->x, resolution->y));
    }
    Platform::Log::Info(message);
}

// ---- layer conversions ------------------------------------------------------------------------

namespace {

Platform::Vector2 PivotOnScreen(const Platform::RectTransform& rect) {
    const Platform::PixelRect box = rect.Rect();
    // The pivot counts from the bottom and the box from the top, hence 1 - pivot.y. A box at (100,
    // 200) of 50 x 40 with pivot (0.5, 0.25) gives (125, 230).
    return {box.x + rect.pivot.x * box.width, box.y + (1 - rect.pivot.y) * box.height};
}

// Moves the node so that its pivot lands on `screen`; canvas y points up, screen y down.
void PlacePivotAt(Platform::RectTransform& rect, Platform::Vector2 screen) {
    // Measures how far the pivot is from its goal and moves by that, so it does not matter where
    // the node was left before. At a parent scale of 2, 20 pixels right and 10 down become +10 and
    // -5 in canvas units.
    const Platform::Vector2 now = PivotOnScreen(rect);
    const Platform::Vector2 scale = rect.ParentScreenScale();
    // Under a parent scaled to zero the distance cannot be turned into canvas units, so the node
    // stays where it is.
    if (scale.x != 0 && scale.y != 0) {
        rect.anchoredPosition += Platform::Vector2{(screen.x - now.x) / scale.x, -(screen.y - now.y) / scale.y};
    }
}

// Puts the source layer's dummy at the given screen point, gives the other layer's dummy the same
// anchored position and reads where that one lands on the screen. This relies on both dummies
// being set up alike, as MakeLayerDummies does. Without them the position comes back unchanged.
Platform::Vector2 Convert(Platform::Object* from, Platform::Object* to, Platform::Vector2 position) {
    if (!from || !to) {
        return position;
    }
    Platform::RectTransform& source = Platform::RectTransform::Of(*from);
    Platform::RectTransform& target = Platform::RectTransform::Of(*to);
    PlacePivotAt(source, position);
    target.anchoredPosition = source.anchoredPosition;
    return PivotOnScreen(target);
}

} // namespace

Platform::Vector2 GuiManager::FirstLayerPosToSecond(Platform::Vector2 position) {
    return Convert(firstLayerDummyObject.Get(), secondLayerDummyObject.Get(), position);
}

Platform::Vector2 GuiManager::SecondLayerPosToFirst(Platform::Vector2 position) {
    return Convert(secondLayerDummyObject.Get(), firstLayerDummyObject.Get(), position);
}

Platform::Camera* GuiManager::FirstLayerCamera() const {
    // Looked up by name on each call rather than kept, so a camera that comes or goes with a scene
    // is noticed. None if the object is missing or carries no camera.
    Platform::Object* object = Platform::Engine::Current().FindObject(FIRST_LAYER_CAMERA);
    return object ? object->GetComponent<Platform::Camera>() : nullptr;
}

Platform::Vector2 GuiManager::FirstLayerWorldToScreenPoint(Platform::Vector3 position) const {
    const Platform::Camera* camera = FirstLayerCamera();
    // Without a camera the world x and y are passed on as if they were screen coordinates.
    return camera ? camera->WorldToScreen(position) : Platform::Vector2{position.x, position.y};
}

Platform::Vector2 GuiManager::FirstLayerWorldToViewportPoint(Platform::Vector3 position) const {
    const Platform::Vector2 screen = FirstLayerWorldToScreenPoint(position);
    const Platform::Camera* camera = FirstLayerCamera();
    const Platform::Vector2 size = camera ? camera->PixelSize() : Platform::DisplayInfo::ScreenSize();
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    // Screen y runs down and viewport y runs up: on 540 x 960 the point (270, 240) becomes (0.5,
    // 0.75).
    return {screen.x / size.x, 1 - screen.y / size.y};
}

void GuiManager::SetFirstLayerCameraSize(float size) {
    if (Platform::Camera* camera = FirstLayerCamera()) {
        camera->orthographicSize = size;
    } else {
        Platform::Log::Warning("GuiManager.SetFirstLayerCameraSize: no camera named " + std::string(FIRST_LAYER_CAMERA));
    }
}

// ---- lookups ----------------------------------------------------------------------------------

template <class T> T* GuiManager::Find(std::string_view name, std::string_view what) {
    // Searches by type as well as by name, so a screen and a popup may share a name, as the
    // privacy policy's do. Before BuildLayers has run there is no root element and nothing is
    // found.
    T* found = rootElement ? rootElement->GetElemByName<T>(name) : nullptr;
    if (!found && DebugGUIErrors) {
        Platform::Log::Warning("GuiManager: no " + std::string(what) + " named " + std::string(name));
    }
    return found;
}

SingleScreen* GuiManager::GetScreenByName(std::string_view name) {
    return Find<SingleScreen>(name, "screen");
}

Popup* GuiManager::GetPopup(std::string_view name) {
    return Find<Popup>(name, "popup");
}

Dialog* GuiManager::GetDialog(std::string_view name) {
    return Find<Dialog>(name, "dialog");
}

// Gives the current element of the same kind, which may be a different one from the element passed
// in; callers compare the two. Kinds other than dialog, popup and screen have no current item.
GuiElement* GuiManager::GetCorrespondingCurrentItem(const GuiElement& element) const {
    if (dynamic_cast<const Dialog*>(&element)) {
        return currentDialog.Get();
    }
    if (dynamic_cast<const Popup*>(&element)) {
        return currentPopup.Get();
    }
    if (dynamic_cast<const SingleScreen*>(&element)) {
        return currentScreen.Get();
    }
    return nullptr;
}

// ---- screens ----------------------------------------------------------------------------------

SingleScreen* GuiManager::Open(std::string_view screenName, const Action& executeAfter) {
    // Recorded before the lookup, so the list also holds names for which no screen was found.
    openedScreens.emplace_back(screenName);
    SingleScreen* screen = GetScreenByName(screenName);
    return screen ? Open(*screen, executeAfter) : nullptr;
}

SingleScreen* GuiManager::Open(SingleScreen& screen, const Action& executeAfter) {
    return OpenScreenInternal(screen, executeAfter, true);
}

// Clears one obstacle per pass and starts over through again. With screen A, a popup and a dialog
// open, opening B closes the dialog on the first pass and the popup on the second, puts A on the
// stack and closes it on the third, and enters B on the fourth.
SingleScreen* GuiManager::OpenScreenInternal(SingleScreen& newScreen, const Action& executeAfter,
                                             bool addCurrentScreenToStack) {
    // While another element is on its way in, the request is dropped together with its
    // executeAfter, and the caller gets the current screen back. The repeated passes get through
    // because ElemToOpen is then the new screen itself.
    if (ElemToOpen && ElemToOpen.Get() != &newScreen) {
        return currentScreen.Get();
    }
    if (currentScreen) {
        currentScreen->Interactable(false);
    }
    ElemToOpen = &newScreen;
    // The closing may take a while, so the target is held by a Ref and tested again before the
    // next pass uses it.
    const Platform::Ref<SingleScreen> target(&newScreen);
    const auto again = [this, target, executeAfter, addCurrentScreenToStack] {
        if (target) {
            OpenScreenInternal(*target, executeAfter, addCurrentScreenToStack);
        }
    };
    if (currentDialog) {
        CloseDialog(again);
        return &newScreen;
    }
    if (currentPopup) {
        ClosePopup(again);
        return &newScreen;
    }
    if (currentScreen && currentScreen.Get() != &newScreen) {
        SingleScreen& old = *currentScreen;
        if (addCurrentScreenToStack) {
            TryAddScreenToStack(old);
        }
        // Switched before the old screen closes, so the next pass finds the new screen current and
        // goes on to enter it instead of coming through here again.
        currentScreen = &newScreen;
        Close(old, again);
        return &newScreen;
    }
    // Kept on the screen until AfterOpen runs it, by which time the screen is current and
    // ElemToOpen is clear.
    newScreen.PostOpenAction = [this, executeAfter] {
        Run(executeAfter);
        Gui::SendGuiEvent("ev_gui_open_screen", currentScreen ? currentScreen->GetObject().Name() : std::string());
    };
    currentScreen = &newScreen;
    newScreen.BaseBeforeEnter();
    return &newScreen;
}

void GuiManager::Close(const Action& executeAfter) {
    if (currentScreen) {
        Close(*currentScreen, executeAfter);
    }
}

void GuiManager::Close(SingleScreen& screen, const Action& executeAfter) {
    // Stored on the screen and run by AfterClose, not here; it replaces an action set earlier.
    screen.PostCloseAction = executeAfter;
    const Platform::Ref<SingleScreen> closing(&screen);
    // A popup on top leaves before the screen does. With none open, ClosePopup runs the action
    // straight away and the screen begins to leave at once.
    ClosePopup([closing] {
        if (closing) {
            closing->BaseBeforeLeave();
        }
    });
}

void GuiManager::TryAddScreenToStack(SingleScreen& screen) {
    // Refuses a second entry directly on top of the same screen; the same screen further down is
    // allowed, so A, B, A can stand on the stack.
    if (!screen.stackable || (!screensStack.empty() && screensStack.back().Get() == &screen)) {
        return;
    }
    screensStack.emplace_back(&screen);
}

void GuiManager::TryToOpenPreviousScreenFromStack() {
    if (screensStack.empty()) {
        Gui::ReportNonFatal("Screen stack is empty.");
        return;
    }
    // The top may be the current screen itself, and going back to that would lead nowhere, so it
    // is dropped first. With Menu and Shop on the stack and Shop showing, Shop is dropped and Menu
    // opened.
    if (currentScreen && screensStack.back() &&
        screensStack.back()->GetObject().Name() == currentScreen->GetObject().Name()) {
        screensStack.pop_back();
        if (screensStack.empty()) {
            return;
        }
    }
    // Copied before pop_back destroys the entry. If its screen no longer exists, the entry is used
    // up and nothing opens.
    const Platform::Ref<SingleScreen> previous = screensStack.back();
    screensStack.pop_back();
    if (previous) {
        // The screen being left is not put on the stack; otherwise the next step back would return
        // to it and the two would alternate.
        OpenScreenInternal(*previous, {}, false);
    }
}

SingleScreen* GuiManager::PeekPreviousScreenFromStack() {
    // With nothing on the stack the main menu is the answer, so this does not tell whether the
    // stack is empty.
    return screensStack.empty() ? GetMainMenuScreen() : screensStack.back().Get();
}

bool GuiManager::IsOnScreenStack(const SingleScreen& screen) const {
    return std::any_of(screensStack.begin(), screensStack.end(),
                       [&screen](const Platform::Ref<SingleScreen>& entry) { return entry.Get() == &screen; });
}

void GuiManager::CleanupScreenStack() {
    // Leaves the main menu as the one entry, provided it exists and is stackable.
    screensStack.clear();
    if (SingleScreen* menu = GetMainMenuScreen()) {
        TryAddScreenToStack(*menu);
    }
}

std::vector<std::string> GuiManager::ScreenStackNames() const {
    std::vector<std::string> names;
    for (const auto& entry : screensStack) {
        // Listed from the bottom up. A screen that is gone gives an empty text, so the positions
        // still match the stack.
        names.push_back(entry ? entry->GetGUIElemName() : std::string());
    }
    return names;
}

// ---- popups -----------------------------------------------------------------------------------

Popup* GuiManager::OpenPopup(std::string_view popupName) {
    openedPopups.emplace_back(popupName);
    Popup* popup = GetPopup(popupName);
    return popup ? OpenPopup(*popup) : nullptr;
}

Popup* GuiManager::OpenPopup(Popup& popup, SingleScreen* context) {
    // A popup that is already current is left alone, and ElemToOpen with it.
    if (currentPopup.Get() == &popup) {
        return &popup;
    }
    // Unlike a screen, a popup does not wait for an element already on its way in: it takes over
    // ElemToOpen. It then clears a dialog and the previous popup pass by pass, as
    // OpenScreenInternal does.
    ElemToOpen = &popup;
    const Platform::Ref<Popup> target(&popup);
    const Platform::Ref<SingleScreen> on(context);
    const auto again = [this, target, on] {
        if (target) {
            OpenPopup(*target, on.Get());
        }
    };
    if (currentDialog) {
        CloseDialog(again);
        return &popup;
    }
    if (currentPopup) {
        ClosePopup(again);
        return &popup;
    }
    if (currentScreen) {
        // The screen stays current beneath the popup; it is told that it lost the focus, and
        // ClosePopup gives the focus back.
        currentScreen->BaseFocusLostRefresh();
    }
    popup.context = context;
    // Set before the entry begins, so code that runs during BaseBeforeEnter already sees this
    // popup as the current one.
    currentPopup = &popup;
    if (context) {
        context->Interactable(false);
    }
    Gui::SendGuiEvent("ev_gui_open_popup", popup.GetObject().Name());
    popup.BaseBeforeEnter();
    return &popup;
}

void GuiManager::ClosePopup(const Action& afterCloseAction) {
    if (currentPopup) {
        ClosePopup(*currentPopup, afterCloseAction);
    } else {
        // With nothing to close the action runs at once, which lets callers chain on this without
        // asking first whether a popup is open.
        Run(afterCloseAction);
    }
}

// Closes a dialog first, then lets the popup leave. The popup's own PostCloseAction is run by
// AfterClose, possibly within BaseBeforeLeave when there is no animation.
void GuiManager::ClosePopup(Popup& popup, const Action& executeAfter) {
    popup.PostCloseAction = executeAfter;
    const Platform::Ref<Popup> closing(&popup);
    CloseDialog([this, closing] {
        if (!closing) {
            return;
        }
        closing->BaseBeforeLeave();
        if (currentScreen) {
            // A popup that opened meanwhile (at once, without animation) keeps the screen frozen.
            const bool popupOver = currentPopup && currentPopup.Get() != closing.Get();
            // The screen stays frozen if the next element is a popup too. A popup still current
            // because its leaving takes time does not count as one lying over the screen.
            if (!dynamic_cast<Popup*>(ElemToOpen.Get()) && !popupOver) {
                currentScreen->Interactable(true);
            }
            currentScreen->BaseFocusRetrievedRefresh();
            currentScreen->RefreshStatesAndValues();
        }
    });
}

// ---- dialogs ----------------------------------------------------------------------------------

Dialog* GuiManager::OpenDialog(std::string_view dialogName, bool cancelButtonVisible) {
    Dialog* dialog = GetDialog(dialogName);
    return dialog ? OpenDialog(*dialog, cancelButtonVisible) : nullptr;
}

Dialog* GuiManager::OpenDialog(Dialog& dialog, SingleScreen* context, bool cancelButtonVisible) {
    // Unless the popup stays above the blur, its container moves to the first layer, which lies
    // under the blur. The popup stays above if it blurs its own background, except when the dialog
    // has both blurBackground and blursPopup set. CloseDialog moves the container back.
    const bool popupStaysAboveBlur =
        currentPopup && currentPopup->blurBackground && !(dialog.blurBackground && dialog.blursPopup);
    if (!popupStaysAboveBlur) {
        popupsContainer->SetParent(firstLayer.Get());
    }
    ElemToOpen = &dialog;
    // There is room for one dialog, so the current one closes and this call is repeated with the
    // same arguments. That also holds for the same dialog, which closes and opens afresh.
    if (currentDialog) {
        const Platform::Ref<Dialog> target(&dialog);
        const Platform::Ref<SingleScreen> on(context);
        CloseDialog([this, target, on, cancelButtonVisible] {
            if (target) {
                OpenDialog(*target, on.Get(), cancelButtonVisible);
            }
        });
        return &dialog;
    }
    // Just the topmost element loses the focus; a screen under a popup has lost it already.
    if (currentPopup) {
        currentPopup->BaseFocusLostRefresh();
    } else if (currentScreen) {
        currentScreen->BaseFocusLostRefresh();
    }
    // The box is shared and may have been moved, so it goes back to its anchors before it shows.
    Platform::RectTransform::Of(dialog.GetObject()).anchoredPosition = {};
    // This method leaves currentDialog alone; AfterOpen sets it once the dialog has been entered.
    dialog.BaseBeforeEnter();
    if (context) {
        context->Interactable(dialog.contextInteractable);
    }
    dialog.context = context;
    // Dialogs without a button of that name are fine; the flag then has no effect.
    if (Gui::VogButton* cancel = dialog.GetElemByName<Gui::VogButton>("Cancel")) {
        cancel->GetObject().SetActive(cancelButtonVisible);
    }
    return &dialog;
}

void GuiManager::CloseDialog(const Action& afterCloseAction) {
    if (!currentDialog) {
        Run(afterCloseAction);
        return;
    }
    CloseDialog(*currentDialog, afterCloseAction);
}

void GuiManager::CloseDialog(Dialog& dialog, const Action& executeAfter) {
    // Undoes the move OpenDialog may have made, whichever dialog is closing.
    PutPopupsAfterBlur();
    dialog.PostCloseAction = executeAfter;
    dialog.BaseBeforeLeave();
    // Cleared at once instead of waiting for AfterClose, so a new dialog need not wait for this
    // one to finish leaving. The comparison protects a dialog that the close action has already
    // made current.
    if (currentDialog.Get() == &dialog) {
        currentDialog = nullptr;
    }
    if (currentPopup) {
        currentPopup->RefreshStatesAndValues();
        currentPopup->BaseFocusRetrievedRefresh();
    } else if (currentScreen) {
        // With another dialog next in line the screen stays frozen, so it cannot be pressed
        // between the two.
        if (!dynamic_cast<Dialog*>(ElemToOpen.Get())) {
            currentScreen->Interactable(true);
        }
        currentScreen->BaseFocusRetrievedRefresh();
        currentScreen->RefreshStatesAndValues();
    }
}

Dialog* GuiManager::ForceSetCurrentDialog(Dialog* dialog) {
    // Changes the pointer alone: the previous dialog is not closed and the new one is not entered.
    currentDialog = dialog;
    return dialog;
}

Gui::GenericMsgBox* GuiManager::GetGenericDialog(bool cancelButtonVisible) {
    auto* box = dynamic_cast<Gui::GenericMsgBox*>(GetDialog(GENERIC_MSG_BOX));
    if (box) {
        // The box is shared, so the texts and buttons of its last use are cleared first. Fill it
        // after this call, not before.
        box->ClearContent(cancelButtonVisible);
    }
    return box;
}

// ---- the lifecycle's calls --------------------------------------------------------------------

void GuiManager::BeforeOpen(GuiElement& element) {
    if (auto* dialog = dynamic_cast<Dialog*>(&element)) {
        if (dialog->promptSoundAllowed) {
            PlayGuiClip(AudioClipName::guiDialogOpened);
        }
    } else if (auto* popup = dynamic_cast<Popup*>(&element)) {
        if (popup->promptSoundAllowed) {
            PlayGuiClip(AudioClipName::guiPopupOpened);
        }
    } else if (auto* screen = dynamic_cast<SingleScreen*>(&element)) {
        // Depends on OpenScreenInternal having set currentScreen before it starts the entry.
        Gui::SafeArea::AddScreenToSafeAreaHandling(currentScreen.Get());
        if (backgrounds) {
            backgrounds->ActivateBackground(screen->screenBackground);
        }
        SwitchAmbientFor(*screen);
        PlayGuiClip(AudioClipName::guiSinglescreenOpened);
    }
}

void GuiManager::AfterOpen(GuiElement& element) {
    // The order matters: the element becomes current and ElemToOpen is cleared before the action
    // runs. An action that opens another screen would otherwise be refused by the check in
    // OpenScreenInternal.
    element.BaseAfterEnter();
    if (auto* dialog = dynamic_cast<Dialog*>(&element)) {
        currentDialog = dialog;
    } else if (auto* popup = dynamic_cast<Popup*>(&element)) {
        currentPopup = popup;
    } else if (auto* screen = dynamic_cast<SingleScreen*>(&element)) {
        currentScreen = screen;
    }
    ElemToOpen = nullptr;
    Run(element.PostOpenAction);
}

void GuiManager::AfterClose(GuiElement& element) {
    // Cleared only if this popup is still the current one. A screen is not cleared here, as
    // OpenScreenInternal has by then put the next one in its place during a hand-over.
    if (currentPopup.Get() == &element) {
        currentPopup = nullptr;
    }
    if (auto* dialog = dynamic_cast<Dialog*>(&element)) {
        if (currentDialog.Get() == dialog) {
            currentDialog = nullptr;
        }
        // Dropped after each use, so a dialog opened again does not carry an old cancel action.
        dialog->cancelAction = {};
    }
    // Copied: the action may hand over to the next element, which sets actions of its own.
    const Action after = element.PostCloseAction;
    Run(after);
}

// ---- Back -------------------------------------------------------------------------------------

void GuiManager::Update() {
    // The Back button arrives as Escape, so on a keyboard that key does the same while the flag is
    // set.
    if (useAndroidBackButton && Platform::Engine::Current().GetInput().GetKeyDown(Platform::Key::Escape)) {
        PlayButtonOnPressAction();
        OnBack();
    }
}

void GuiManager::OnBack() {
    // The topmost element takes Back, and just that one. An open waiting overlay swallows it, so
    // waiting cannot be left this way.
    if (IsWaitingOverlayOpen()) {
        return;
    }
    if (consoleGui && consoleGui->IsOpen()) {
        // A dialog that leaves its context usable is passed over below, and Back then goes to the
        // popup or screen beneath it.
        consoleGui->Back();
    } else if (currentDialog && !currentDialog->contextInteractable) {
        currentDialog->Back();
    } else if (currentPopup) {
        currentPopup->Back();
    } else if (currentScreen) {
        currentScreen->Back();
    }
}

bool GuiManager::IsBackable() const {
    // A screen also needs something on the stack to go back to; popups and dialogs simply close
    // and do not.
    return (!screensStack.empty() && currentScreen && currentScreen->IsBackable()) ||
           (currentPopup && currentPopup->IsBackable()) || (currentDialog && currentDialog->IsBackable());
}

// ---- the blur ---------------------------------------------------------------------------------

void GuiManager::ActivateBluringOverlayFor(bool active, const Dialog& context) {
    // While one dialog makes way for another, the leaving one is ignored here, so it cannot switch
    // off the blur meant for the next. The popup version does the same between popups.
    if (ElemToOpen && ElemToOpen.Get() != &context && dynamic_cast<Dialog*>(ElemToOpen.Get())) {
        return;
    }
    active ? TurnOnBluringOverlay(&context) : TurnOffBluringOverlay(&context);
}

void GuiManager::ActivateBluringOverlayFor(bool active, const Popup& context) {
    if (ElemToOpen && ElemToOpen.Get() != &context && dynamic_cast<Popup*>(ElemToOpen.Get())) {
        return;
    }
    active ? TurnOnBluringOverlay(&context) : TurnOffBluringOverlay(&context);
}

void GuiManager::ActivateBluringOverlay(bool active, GuiElement* context) {
    active ? TurnOnBluringOverlay(context) : TurnOffBluringOverlay(context);
}

void GuiManager::TurnOnBluringOverlay(const GuiElement* context) {
    // Stays true for a dialog and for no context at all; popups and the waiting overlay decide for
    // themselves below.
    bool on = true;
    if (const auto* popup = dynamic_cast<const Popup*>(context)) {
        // An open dialog keeps the blur on even if the popup asks for none.
        on = popup->blurBackground || currentDialog;
    } else if (const auto* overlay = dynamic_cast<const Gui::WaitingOverlayBase*>(context)) {
        // Both containers go to the first layer, so popups and dialogs come to lie under the blur.
        SetContainersParent(*firstLayer);
        on = overlay->blurBackground;
    }
    ToggleBluringOverlay(on);
}

void GuiManager::TurnOffBluringOverlay(const GuiElement* context) {
    // The blur goes off only when nothing else needs it. Each kind asks about the other two and
    // leaves itself out, as the closing element may still count as visible or current. Without a
    // context it goes off regardless.
    const bool overlayBlurs = waitingOverlay && waitingOverlay->IsVisible() && waitingOverlay->blurBackground;
    const bool popupBlurs = currentPopup && currentPopup->blurBackground;
    const bool dialogShows = currentDialog && currentDialog->IsVisible();
    bool on = false;
    if (dynamic_cast<const Dialog*>(context)) {
        on = overlayBlurs || popupBlurs;
    } else if (dynamic_cast<const Popup*>(context)) {
        on = overlayBlurs || dialogShows;
    } else if (dynamic_cast<const Gui::WaitingOverlayBase*>(context)) {
        SetContainersParent(*secondLayer);
        // SetContainersParent puts the containers after the click blocker; this brings them back
        // to their place just behind the blur.
        PutPopupsAfterBlur();
        on = dialogShows || popupBlurs;
    }
    ToggleBluringOverlay(on);
}

void GuiManager::ToggleBluringOverlay(bool active) {
    // The flag is kept up to date even when a custom action does the work, in which case the
    // built-in overlay node is not touched.
    IsActiveBluringOverlay = active;
    if (customToggleBluringOverlayAction) {
        customToggleBluringOverlayAction(active);
    } else if (bluringOverlay) {
        bluringOverlay->SetActive(active);
    }
}

void GuiManager::SetContainersParent(Platform::Object& layer) {
    popupsContainer->SetParent(&layer);
    dialogsContainer->SetParent(&layer);
}

void GuiManager::PutPopupsAfterBlur() {
    // Re-parented in order: the blur, the popups, the dialogs, then whatever came after them.
    std::vector<Platform::Object*> after;
    // Collected before anything moves, since moving children shifts the indices. From blur,
    // reusables, blocker, popups, dialogs the result is blur, popups, dialogs, reusables, blocker.
    for (std::size_t i = bluringOverlay->SiblingIndex() + 1; i < secondLayer->ChildCount(); ++i) {
        Platform::Object& child = secondLayer->Child(i);
        if (&child != popupsContainer.Get() && &child != dialogsContainer.Get()) {
            after.push_back(&child);
        }
    }
    popupsContainer->SetParent(secondLayer.Get());
    dialogsContainer->SetParent(secondLayer.Get());
    for (Platform::Object* child : after) {
        child->SetParent(secondLayer.Get());
    }
}

// ---- the waiting overlay and the click blocker ------------------------------------------------

void GuiManager::OpenWaitingOverlay(bool activateBlur) {
    if (waitingOverlay) {
        // Set before opening, because TurnOnBluringOverlay reads it to decide whether to blur.
        waitingOverlay->blurBackground = activateBlur;
        ForceOpenGuiElement(waitingOverlay.Get());
    }
}

void GuiManager::OpenWaitingOverlay() {
    if (waitingOverlay) {
        OpenWaitingOverlay(waitingOverlay->defaultBlurEnabled);
    }
}

void GuiManager::CloseWaitingOverlay() {
    ForceCloseGuiElement(waitingOverlay.Get());
}

bool GuiManager::IsWaitingOverlayOpen() const {
    return waitingOverlay && waitingOverlay->IsVisible();
}

void GuiManager::SetGuiClickBlockerActive(bool isActive, float automaticTurnOffInSeconds) {
    // An older timer is stopped first, or it would take down the newer blocker too early: blocked
    // for 5 seconds at 0 and again at 3, the blocker goes at 8, not at 5.
    if (clickBlockerOffPending) {
        StopRoutineSafe(clickBlockerOff);
        clickBlockerOffPending = false;
    }
    guiClickBlocker->SetActive(isActive);
    // Zero or less means no timer, and the blocker stays until it is switched off by a call.
    if (isActive && automaticTurnOffInSeconds > 0) {
        clickBlockerOffPending = true;
        clickBlockerOff = StartDelayedRoutine([this] {
            // Cleared here so that the next call does not try to stop a routine that has already
            // run.
            clickBlockerOffPending = false;
            guiClickBlocker->SetActive(false);
        }, automaticTurnOffInSeconds);
    }
}

bool GuiManager::IsGuiClickBlockerActive() const {
    return guiClickBlocker && guiClickBlocker->ActiveSelf();
}

// ---- forced elements and the privacy step -----------------------------------------------------

GuiElement* GuiManager::ForceOpenGuiElement(GuiElement* element) {
    // Opens the element outside the hand-over: nothing else is closed first, and ElemToOpen and
    // the current items are not set here. None is accepted, so the result of a lookup can be
    // passed straight in.
    if (!element) {
        return nullptr;
    }
    element->GetObject().SetActive(true);
    for (Platform::Label* label : element->GetAllElems<Platform::Label>()) {
        // Just labels that still show a key are translated; a text filled in by its owner stays.
        // This comes before UpdateTextSizeGroups, which then works with the final words.
        if (IsTranslationText(label->text) && label->text.front() == '{') {
            GetTextTranslation(*label);
        }
    }
    element->UpdateTextSizeGroups();
    element->BaseBeforeEnter();
    element->MakeVisible(true);
    element->Interactable(true);
    element->ForceState(Gui::ElemState::Open);
    element->BaseAfterEnter();
    return element;
}

GuiElement* GuiManager::ForceCloseGuiElement(GuiElement* element) {
    if (!element) {
        return nullptr;
    }
    element->BaseAfterLeave();
    element->MakeVisible(false);
    element->Interactable(false);
    element->GetObject().SetActive(false);
    // Left Open and current, a forced-closed element would block every later hand-over.
    element->MarkClosed();
    // The last branch can only be a screen, since GetCorrespondingCurrentItem returns none for the
    // remaining kinds.
    if (GetCorrespondingCurrentItem(*element) == element) {
        if (dynamic_cast<Dialog*>(element)) {
            currentDialog = nullptr;
        } else if (dynamic_cast<Popup*>(element)) {
            currentPopup = nullptr;
        } else {
            currentScreen = nullptr;
        }
    }
    // Left set, it would make OpenScreenInternal turn away every other screen.
    if (ElemToOpen.Get() == element) {
        ElemToOpen = nullptr;
    }
    return element;
}

Popup* GuiManager::OpenPrivacyPolicyScreen() {
    ForceOpenGuiElement(GetScreenByName(PRIVACY_POLICY_SCREEN));
    // The screen and its popup share one name, the screen being opened first, beneath. The cast
    // holds because ForceOpenGuiElement returns the pointer it was given, or none.
    return static_cast<Popup*>(ForceOpenGuiElement(GetPopup(PRIVACY_POLICY_SCREEN)));
}

void GuiManager::ToggleConsole() {
    // A missing console counts as closed; the other overload then returns without doing anything.
    ToggleConsole(!(consoleGui && consoleGui->IsOpen()));
}

void GuiManager::ToggleConsole(bool state) {
    if (!consoleGui) {
        return;
    }
    if (!state) {
        ForceCloseGuiElement(consoleGui.Get());
        return;
    }
    // The console manager hears of it before the console shows.
    if (ConsoleManager* console = ConsoleManager::InstanceIfPresent()) {
        console->OnConsoleOpen();
    }
    ForceOpenGuiElement(consoleGui.Get());
}

void GuiManager::ClosePrivacyPolicyScreen() {
    ForceCloseGuiElement(GetPopup(PRIVACY_POLICY_SCREEN));
    ForceCloseGuiElement(GetScreenByName(PRIVACY_POLICY_SCREEN));
}

void GuiManager::OpenPrivacyPolicyDialog() {
    Gui::GenericMsgBox* box = GetGenericDialog(false);
    if (!box) {
        return;
    }
    box->SetIcon(Gui::GuiSprite::SpriteOf(Gui::GuiSprites::Error).value_or(""))
        .SetBody("{PrivacyPolicyForceing}")
        .SetNext([this] { ClosePrivacyPolicyDialog(); }, "{Continue}");
    // Through the usual hand-over, so the policy beneath is blurred and cannot be pressed through it.
    OpenDialog(*box, false);
}

void GuiManager::ClosePrivacyPolicyDialog() {
    CloseDialog();
}

void GuiManager::OpenPrivacyPolicy(Action onAccepted) {
    // Kept until AcceptPrivacyPolicy takes it; a second call replaces the first action.
    onPrivacyPolicyAccepted = std::move(onAccepted);
    // Recorded by hand, because the forced opening does not go through Open, which otherwise keeps
    // this list.
    openedScreens.emplace_back(PRIVACY_POLICY_SCREEN);
    OpenPrivacyPolicyScreen();
}

void GuiManager::AcceptPrivacyPolicy() {
    // Taken out first: the follow-up opens screens of its own, and it must run only once.
    const Action accepted = std::exchange(onPrivacyPolicyAccepted, {});
    // Without a stored action nothing happens, not even the closing, so a second press on accept
    // has no effect.
    if (!accepted) {
        return;
    }
    ClosePrivacyPolicyScreen();
    accepted();
}

// ---- texts and sounds -------------------------------------------------------------------------

std::string GuiManager::GetTextKey(const Platform::Label& label) const {
    const auto found = textKeysDict.find(&label);
    // Empty means that no key was recorded for this label; TranslationFor then goes by the text
    // itself.
    return found == textKeysDict.end() ? std::string() : found->second;
}

std::string GuiManager::GetTextKey(const Gui::TextApplier& text) const {
    const auto found = meshTextKeysDict.find(&text);
    return found == meshTextKeysDict.end() ? std::string() : found->second;
}

namespace {

// The label's new text, or none when its owner fills it ("{0}" keys) or it is no key at all.
std::optional<std::string> TranslationFor(const std::string& key, const std::string& current) {
    // The recorded key comes first, as the label may already show words: with the key "{Continue}"
    // it can be translated again after a change of language.
    if (!key.empty() && !HoldsPlaceholder(key)) {
        return I18n::Instance().Translate(key);
    }
    // Reached with no recorded key, or with one that holds "{0}". The second check stops the
    // latter, so the values its owner filled in are not overwritten.
    if (IsTranslationText(current) && !HoldsPlaceholder(key)) {
        return I18n::Instance().Translate(current);
    }
    return std::nullopt;
}

} // namespace

void GuiManager::GetTextTranslation(Platform::Label& label) {
    if (auto text = TranslationFor(GetTextKey(label), label.text)) {
        label.text = std::move(*text);
    }
}

void GuiManager::GetTextTranslation(Gui::TextApplier& text) {
    if (auto translated = TranslationFor(GetTextKey(text), text.Text())) {
        text.SetText(*translated);
    }
}

void GuiManager::PlayButtonOnClickAction() {
    // An action that has been set replaces the default feedback rather than adding to it.
    if (PlayButtonOnClick) {
        PlayButtonOnClick();
    } else {
        // A click is felt as well as heard: the root's haptic table says how.
        FeedbackHandler::Feedback(FeedbackType::guiButtonOnClick);
    }
}

void GuiManager::PlayButtonOnPressAction() {
    if (!PlayButtonOnPress) {
        PlayGuiClip(AudioClipName::guiButtonOnPressed);
    }
    // Does nothing when no action is set, so either the clip or the action is played, not both.
    Run(PlayButtonOnPress);
}

void GuiManager::GetRemoteTexture(const std::string& imgUrl, TextureAction successAction, Action failureAction) {
    StartRoutine(FetchTexture(imgUrl, std::move(successAction), std::move(failureAction)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's arguments would dangle after the first wait. One of the two actions
// runs at the end, never both.
Platform::Routine GuiManager::FetchTexture(std::string url, TextureAction success, Action failure) {
    std::unique_ptr<Platform::IWebRequest> request = Platform::WebRequests::Get(url, Platform::WebRequests::MAX_IMAGE_BYTES);
    co_await Platform::Wait::Until([&request] { return request->Done(); });
    Platform::WebResponse response = request->Take();
    // The answer has been taken out, so the request is let go before the picture is decoded.
    request.reset();
    // Starts as the request's own error; reading or keeping the picture may put a more exact one
    // in its place.
    std::string error = response.error;
    std::optional<Platform::FetchedPicture> picture =
        response.ok ? Platform::WebRequests::ReadImage(std::move(response.body), error) : std::nullopt;
    const Platform::RuntimeTexture* texture = picture ? KeepRemoteTexture(url, *picture, error) : nullptr;
    if (!texture) {
        Platform::Log::Warning("GuiManager.GetRemoteTexture: " + Platform::WebRequests::WithoutCredentials(url) +
                               ": " + error);
        Run(failure);
    } else if (success) {
        // The texture belongs to remoteTextures, not to the receiver, and goes when
        // ReleaseRemoteTexture is called for its address.
        success(*texture);
    }
}

void GuiManager::DisplayPendingNotificationDialogs(const Action& action) {
    Run(action);
}

const Platform::RuntimeTexture* GuiManager::KeepRemoteTexture(const std::string& url,
                                                              const Platform::FetchedPicture& picture,
                                                              std::string& error) {
    const auto held = remoteTextures.find(url);
    // A picture fetched again keeps its name, so the first address stays "remote:1" and a new one
    // gets the next number. The number is used up even if the bytes then turn out to be no
    // picture.
    std::string name =
        held != remoteTextures.end() ? held->second.Name() : "remote:" + std::to_string(++remoteTexturesNamed);
    std::optional<Platform::RuntimeTexture> texture =
        Platform::TextureFromBytes(std::move(name), picture.bytes, Platform::WebRequests::MAX_IMAGE_SIDE, error);
    if (!texture) {
        return nullptr; // a bad answer leaves the picture held before as it was
    }
    return &(remoteTextures[url] = std::move(*texture));
}

void GuiManager::ReleaseRemoteTexture(const std::string& imgUrl) {
    // Ends the texture that GetRemoteTexture handed out, so its users must have let go of it. An
    // address that is not held is ignored.
    remoteTextures.erase(imgUrl);
}

std::string GuiManager::GetGuiManagerStatus() const {
    // Gives one line per kind, such as "Popup: None" when nothing of that kind is current.
    const auto line = [](std::string_view kind, const GuiElement* element) {
        return element ? Platform::Format("{0}: {1} is in state: {2}", kind, element->GetObject().Name(),
                                          Platform::EnumNames<Gui::ElemState>::ToString(element->State()))
                       : std::string(kind) + ": None";
    };
    return line("Screen", currentScreen.Get()) + "\n" + line("Popup", currentPopup.Get()) + "\n" +
           line("Dialog", currentDialog.Get());
}

} // namespace Vog::Managers
