#pragma once
// TutorialPopups: the three pages that teach the game, one class for all three. Each page hands over
// to its neighbour; the last one closes.

#include "framework/gui/GuiElement.h"

class TutorialPopups : public Vog::Gui::Popup {
public:
    void OnClickContinueToTwo();
    void OnClickContinueToThree();
    void OnClickReturnToOne();
    void OnClickReturnToTwo();
    void OnClickFinish() { Close(); }
    ActionTable Actions() override;
};
