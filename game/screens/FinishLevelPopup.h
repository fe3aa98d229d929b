#pragma once
// FinishLevelPopup: the player stands on the exit and tapped it. Leave reports the level's end and
// shows the won popup; Continue goes back to exploring. Its text sends the player back for the chests
// left closed, or, with every one open, only asks whether to leave.

#include "framework/gui/GuiElement.h"

class FinishLevelPopup : public Vog::Gui::Popup {
public:
    static constexpr std::string_view GAME_OVER_EVENT = "ev_level_gameOver";
    static constexpr const char* BODY_CHESTS_LEFT = "{PopupFinishBody}";
    static constexpr const char* BODY_EVERY_CHEST_OPEN = "{PopupFinishBodyAllOpen}";

    void BeforeEnter() override;

    void OnClickLeave();
    void OnClickContinue() { Close(); }
    ActionTable Actions() override;
};
