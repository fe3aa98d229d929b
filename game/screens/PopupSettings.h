#pragma once
// PopupSettings: music and sounds, each switched on or off by its button and set by its slider, the
// links to the legal pages and the game's version. Opened from the pause popup it returns there;
// from the main menu it simply closes.

#include "framework/gui/GuiElement.h"

#include <string>

namespace Platform {
class Slider;
}

class PopupSettings : public Vog::Gui::Popup {
public:
    std::string sliderFilledActive = "popup_slider_fill";
    std::string sliderFilledNotActive = "popup_slider_fill_off";

    void BeforeEnter() override;
    void UpdateButtons();
    void UpdateSliders();
    void ToggleMusic();
    void ToggleSFX();
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void OnClickTermsOfService();
    void OnClickPrivacyPolicy();
    void Return();
    ActionTable Actions() override;

    Platform::Slider* MusicSlider() const;
    Platform::Slider* SfxSlider() const;

private:
    void BindSliders();
    void ShowSlider(Platform::Slider* slider, const char* fillName, bool on, float volume);

    bool slidersBound = false;
};
