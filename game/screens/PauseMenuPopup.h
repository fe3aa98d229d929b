#pragma once
// PauseMenuPopup: play stopped for a moment. Resume, restart the level, open the settings, or leave
// to the main menu with the level not finished.

#include "framework/gui/GuiElement.h"

class PauseMenuPopup : public Vog::Gui::Popup {
public:
    void Resume() { Close(); }
    void Restart();
    void Return();
    void OpenSettings();
    ActionTable Actions() override;
};
