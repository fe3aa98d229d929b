/*
 * Registers the gameplay popups and two small display pieces with the layout registry. Plain
 * popups share one path: Register hands over a builder for the class, which goes through AddPopup
 * to add the component and read its element properties. PopupSettings uses the same AddPopup and
 * then reads its own two sprites. The display pieces are not popups, so their builders read only
 * their own fields.
 */
#include "game/screens/PopupComponents.h"

#include "framework/gui/GuiLayoutLoader.h"
#include "game/screens/FinishLevelPopup.h"
#include "game/screens/GameLostPopup.h"
#include "game/screens/GameWonPopup.h"
#include "game/screens/PauseMenuPopup.h"
#include "game/screens/PopupSettings.h"
#include "game/screens/PopupTextComponent.h"
#include "game/screens/PseudoBlinkAnimator.h"
#include "game/screens/ResumeGamePopup.h"
#include "game/screens/HudPieces.h"
#include "game/screens/TutorialPopups.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"

#include <functional>
#include <string>

namespace {

using Platform::Object;
using Vog::Gui::GuiComponentRegistry;
using Vog::Gui::LayoutProps;

// Returns the new component so that a builder with further properties, such as AddSettings, can go
// on filling it.
template <class T> T& AddPopup(Object& object, LayoutProps& props) {
    T& popup = object.AddComponent<T>();
    Vog::Gui::ReadElementProperties(popup, props);
    return popup;
}

// The popup class cannot be deduced from the arguments, so the call has to name it. The lambda
// needs no capture, because the class is fixed for each instantiation.
template <class T>
void Register(GuiComponentRegistry& registry, const char* type, std::vector<std::string> pieces) {
    registry.Register(
        type, [](Object& object, LayoutProps& props) { AddPopup<T>(object, props); }, std::move(pieces));
}

void AddSettings(Object& object, LayoutProps& props) {
    PopupSettings& settings = AddPopup<PopupSettings>(object, props);
    props.Read("sliderFilledActive", settings.sliderFilledActive);
    props.Read("sliderFilledNotActive", settings.sliderFilledNotActive);
}

void AddPopupText(Object& object, LayoutProps& props) {
    auto& popupText = object.AddComponent<PopupTextComponent>();
    props.Read("displayTime", popupText.displayTime);
    props.Read("popupSizeChangeStep", popupText.popupSizeChangeStep);
    props.Read("hideSizeChangeStep", popupText.hideSizeChangeStep);
    props.Read("startSize", popupText.startSize);
    props.Read("endSize", popupText.endSize);
    props.Read("hideEndSize", popupText.hideEndSize);
    // A label found here is kept: PopupTextComponent::AfterEnable looks for one on the object
    // itself only while text is empty.
    popupText.text = object.GetComponentInChildren<Platform::Label>(true);
}

void AddImageBlinker(Object& object, LayoutProps& props) {
    auto& blinker = object.AddComponent<PseudoImageAnimator>();
    props.Read("standardSprite", blinker.standardSprite);
    props.Read("blinkSprite", blinker.blinkSprite);
    props.Read("blinkTime", blinker.blinkTime);
    props.Read("cooldownMin", blinker.cooldownMin);
    props.Read("cooldownMax", blinker.cooldownMax);
    props.Read("blinkChance", blinker.blinkChance);
    // The picture is taken from the object itself. When it has none, the blinker's Show does
    // nothing.
    blinker.picture = object.GetComponent<Platform::Image>();
}

} // namespace

void RegisterPopupComponents(GuiComponentRegistry& registry) {
    Register<FinishLevelPopup>(registry, "FinishLevelPopup", {"VogButton.Leave", "VogButton.Continue"});
    Register<GameWonPopup>(registry, "GameWonPopup", {"VogButton.Next", "VogButton.Leave"});
    Register<GameLostPopup>(registry, "GameLostPopup", {"VogButton.Restart", "VogButton.Leave"});
    Register<PauseMenuPopup>(
        registry, "PauseMenuPopup",
        {"VogButton.Resume", "VogButton.Restart", "VogButton.Settings", "VogButton.Leave"});
    Register<ResumeGamePopup>(registry, "ResumeGamePopup", {"VogButton.Resume", "VogButton.Leave"});
    Register<TutorialPopups>(registry, "TutorialPopups", {});
    // PopupSettings looks its sliders up as Slider.Music and Slider.Sounds, so a new name for
    // either has to be given in both places.
    registry.Register(
        "PopupSettings", AddSettings,
        {"VogButton.Music", "VogButton.Sounds", "Slider.Music", "Slider.Sounds", "TextApplier.Version"});
    registry.Register("PopupTextComponent", AddPopupText);
    registry.Register("PseudoImageAnimator", AddImageBlinker);
}
