#pragma once
// LevelSelectionButton: one level of the main menu's list: its name with its number, a star frame for
// each treasure the level holds (laid on an arc), the stars won, a mark once the level was won, and a
// lock mark for a level the player has not reached yet. Every button can be pressed, locked or not.

#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/EventManager.h"
#include "game/level/LevelCatalogue.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Platform {
class Object;
}

namespace Vog::Gui {
class TextApplier;
class VogButton;
} // namespace Vog::Gui

class LevelsSave;

class LevelSelectionButton : public Vog::Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "LevelSelectionButton";
    // How far the raised star slots of the arc rise.
    static constexpr float ARC_RISE = 25;

    std::vector<Platform::Ref<Platform::Object>> stars;
    std::vector<Platform::Ref<Platform::Object>> starsSlots;
    std::vector<Platform::Ref<Platform::Object>> starsObj;
    Platform::Ref<Platform::Object> completedLevelIcon;
    Platform::Ref<Platform::Object> lockIcon;
    Platform::Ref<Vog::Gui::TextApplier> levelName;
    Platform::Ref<Vog::Gui::VogButton> button;
    LevelInfo levelToOpen;
    // Asked before a press opens the level; a refusal drops the press.
    std::function<bool()> mayOpen;

    // The clickable part, whose clicks open the level.
    void SetButton(Vog::Gui::VogButton& clickable);
    // Names the button's object after the level, so a finger (and a script) finds it.
    void InitializeButton(const LevelInfo& info, const LevelInfo& previousLevel, int number);
    void SetStars(int number);
    void SetCompleted(bool completed);
    void SetLock(bool locked);
    void OnClickButton();

    int Number() const { return number; }
    int ShownStars() const;
    bool IsLocked() const { return locked; }


    // The name follows the player's language choice while the button shows.
    void AfterEnable() override;
    void OnDisable() override;

private:
    void ShowName();
    // Locked unless the level before was won, or, when the level before has no result, unless the
    // level may be played first.
    static bool WorksOutLock(const LevelsSave& saves, const LevelInfo& previousLevel, bool isStartingLevel);
    void ArrangeArc(int treasures);

    int number = 0;
    bool locked = false;
    std::optional<Vog::Managers::EventManager::PlainBus::Token> localeToken;
};
