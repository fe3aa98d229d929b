#pragma once
// ResumeGamePopup: the main menu found a level saved in progress. Resume plays on from where it was
// left; Leave throws the saved level away.

#include "framework/gui/GuiElement.h"

class ResumeGamePopup : public Vog::Gui::Popup {
public:
    void BeforeEnter() override;
    void OnClickLeave();
    void OnClickResume();
    ActionTable Actions() override;
};
