/*
 * Shows the stored music and sound settings and writes changes back to the SettingsManager. Before
 * the popup enters, the sliders get their handlers, then the buttons and sliders are drawn from
 * the stored values. A toggle stores the flipped flag and redraws both; a moved slider stores its
 * volume and redraws nothing. Nodes missing from the layout are skipped.
 */
#include "game/screens/PopupSettings.h"

#include "framework/gui/TextApplier.h"
#include "framework/managers/SettingsManager.h"
#include "game/MainManager.h"
#include "platform/core/Object.h"
#include "platform/services/Links.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using Vog::Managers::SettingsManager;

Platform::Slider* SliderNamed(const Platform::Object* node) {
    return node ? node->GetComponent<Platform::Slider>() : nullptr;
}

// One flag drives both nodes, so with both present exactly one of the pair is switched on.
void ShowOneOf(Platform::Object* on, Platform::Object* off, bool isOn) {
    if (on) {
        on->SetActive(isOn);
    }
    if (off) {
        off->SetActive(!isOn);
    }
}

} // namespace

Platform::Slider* PopupSettings::MusicSlider() const {
    return SliderNamed(GetNode("Slider.Music"));
}

Platform::Slider* PopupSettings::SfxSlider() const {
    return SliderNamed(GetNode("Slider.Sounds"));
}

void PopupSettings::BeforeEnter() {
    BindSliders();
    UpdateButtons();
    UpdateSliders();
    SetText("Version", "Ver. " + std::string(GLOOMHALL_VERSION));
}

void PopupSettings::BindSliders() {
    // BeforeEnter comes here at every opening. Without this guard each opening would add another
    // pair of handlers, and one move of a slider would store its volume several times.
    if (slidersBound) {
        return;
    }
    slidersBound = true;
    if (Platform::Slider* music = MusicSlider()) {
        music->onValueChanged.Add([this](float volume) { SetMusicVolume(volume); });
    }
    if (Platform::Slider* sounds = SfxSlider()) {
        sounds->onValueChanged.Add([this](float volume) { SetSFXVolume(volume); });
    }
}

void PopupSettings::UpdateButtons() {
    const SettingsManager* settings = SettingsManager::InstanceIfPresent();
    // Until the settings are prepared the on and off pictures stay as they are.
    if (!settings || !settings->Prepared()) {
        return;
    }
    ShowOneOf(GetNode("MusicOn"), GetNode("MusicOff"), settings->Music());
    ShowOneOf(GetNode("SoundsOn"), GetNode("SoundsOff"), settings->Sounds());
}

// A channel that is switched off still shows its stored volume but cannot be moved: with music off
// at 0.7 the slider stands at 0.7, locked, over the inactive fill. The fill is set even when the
// slider itself is missing.
void PopupSettings::ShowSlider(Platform::Slider* slider, const char* fillName, bool on, float volume) {
    if (Platform::Object* fill = GetNode(fillName)) {
        if (auto* image = fill->GetComponent<Platform::Image>()) {
            image->sprite = on ? sliderFilledActive : sliderFilledNotActive;
        }
    }
    if (slider) {
        slider->interactable = on;
        // Showing the stored volume is no change of it.
        slider->SetValueWithoutNotify(volume);
    }
}

void PopupSettings::UpdateSliders() {
    const SettingsManager* settings = SettingsManager::InstanceIfPresent();
    if (!settings) {
        return;
    }
    ShowSlider(MusicSlider(), "Image.MusicFill", settings->Music(), settings->SettingsMusicVolume());
    ShowSlider(SfxSlider(), "Image.SoundsFill", settings->Sounds(), settings->SettingsSoundsVolume());
}

void PopupSettings::ToggleMusic() {
    if (SettingsManager* settings = SettingsManager::Instance()) {
        // The new value is the opposite of the stored one, not of what the buttons show, and the
        // redraw below reads it back from the manager.
        settings->SetMusic(!settings->Music());
    }
    UpdateButtons();
    UpdateSliders();
}

void PopupSettings::ToggleSFX() {
    if (SettingsManager* settings = SettingsManager::Instance()) {
        settings->SetSounds(!settings->Sounds());
    }
    UpdateButtons();
    UpdateSliders();
}

// Called by the slider's own change event, so the slider already stands at this volume and needs
// no redraw.
void PopupSettings::SetMusicVolume(float volume) {
    if (SettingsManager* settings = SettingsManager::Instance()) {
        settings->SetSettingsMusicVolume(volume);
    }
}

void PopupSettings::SetSFXVolume(float volume) {
    if (SettingsManager* settings = SettingsManager::Instance()) {
        settings->SetSettingsSoundsVolume(volume);
    }
}

void PopupSettings::OnClickTermsOfService() {
    if (const MainManager* root = MainManager::Instance()) {
        Platform::Links::Open(root->gameData.TermsOfService());
    }
}

void PopupSettings::OnClickPrivacyPolicy() {
    if (const MainManager* root = MainManager::Instance()) {
        Platform::Links::Open(root->gameData.PrivacyPolicyURL());
    }
}

void PopupSettings::Return() {
    MainManager* root = MainManager::Instance();
    // The game state decides, not who opened the popup: during a game the pause popup opens, while
    // any other state, or no root at all, just closes this one.
    if (root && root->CurrentGameState() == GameStates::Game) {
        root->OpenPopup(Popups::Pause);
    } else {
        Close();
    }
}

Vog::Gui::GuiElement::ActionTable PopupSettings::Actions() {
    ActionTable actions = Popup::Actions();
    actions["ToggleMusic"] = [this] { ToggleMusic(); };
    actions["ToggleSFX"] = [this] { ToggleSFX(); };
    actions["TermsOfService"] = [this] { OnClickTermsOfService(); };
    actions["PrivacyPolicy"] = [this] { OnClickPrivacyPolicy(); };
    actions["Return"] = [this] { Return(); };
    return actions;
}
