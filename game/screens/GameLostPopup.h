#pragma once
// GameLostPopup: the player died. Restart plays the level again; Leave goes back to the main menu
// with the level not finished.

#include "framework/gui/GuiElement.h"

class GameLostPopup : public Vog::Gui::Popup {
public:
    void BeforeEnter() override;
    void OnClickLeave();
    void OnClickRestart();
    ActionTable Actions() override;
};
