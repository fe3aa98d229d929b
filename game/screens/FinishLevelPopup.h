#pragma once
// FinishLevelPopup: the player stands on the exit and tapped it. Leave reports the level's end and
// shows the won popup; Continue goes back to exploring.

#include "framework/gui/GuiElement.h"

class FinishLevelPopup : public Vog::Gui::Popup {
public:
    static constexpr std::string_view GAME_OVER_EVENT = "ev_level_gameOver";

    void OnClickLeave();
    void OnClickContinue() { Close(); }
    ActionTable Actions() override;
};
