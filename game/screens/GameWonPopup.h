#pragma once
// GameWonPopup: the level is won. It shows the stars collected, and offers the next level (across
// chapters; none after the last) or the way back to the main menu.

#include "framework/gui/GuiElement.h"
#include "game/level/LevelCatalogue.h"

#include <string>
#include <string_view>
#include <vector>

class StarElement;

class GameWonPopup : public Vog::Gui::Popup {
public:
    // Empty while there is no level after the one won.
    LevelInfo levelToOpen;

    void BeforeEnter() override;
    void OnClickLeave();
    void OnClickNext();
    ActionTable Actions() override;

private:
    std::vector<StarElement*> Stars() const;
    void ShowText(std::string_view name, const std::string& key);
};
