#pragma once
// Scaffolding for the popup suites: the real game booted headless with its layouts, a level of the
// shipped catalogue in play, and a finger that presses interface elements where they stand on screen.

#include "framework/gui/GuiManager.h"
#include "framework/gui/VogButton.h"
#include "game/turn/BootedGame.h"
#include "platform/input/Input.h"
#include "platform/services/Device.h"
#include "platform/ui/RectTransform.h"

#include <ostream>
#include <string>

namespace PopupsTest {

using Platform::RawInputEvent;
using Vog::Managers::GuiManager;

inline const std::string TUTORIAL = "ch_0_lvl_0";
// Longer than a button's bounce, a popup's exit and the next one's entry, at the fixture's frame of 0.02 s.
constexpr int SETTLE = 75;

// Set before the game boots, so the interface starts in that language; a base listed before the
// fixture is built before it.
struct DeviceLanguage {
    explicit DeviceLanguage(const std::string& language) { Platform::Device::SetSystemLanguage(language); }
    ~DeviceLanguage() { Platform::Device::SetSystemLanguage(std::nullopt); }
};

// A row of the suites that look at a popup in each language on each phone.
struct LanguageAndScreen {
    const char* language;
    const char* screen;
    Platform::Vector2 size;
    Platform::Backend::Insets safeArea;

    std::string Name() const { return std::string(language) + screen; }
};

inline void PrintTo(const LanguageAndScreen& row, std::ostream* out) {
    *out << row.language << " " << row.screen;
}

class PopupsFixture : public BootedGameTest::BootedGame {
protected:
    PopupsFixture() = default;
    PopupsFixture(Platform::Vector2 screenSize, Platform::Backend::Insets safeArea)
        : BootedGame(true, screenSize, safeArea) {}

    static GuiManager& Gui() { return *GuiManager::Instance(); }

    // The name of the popup on screen; empty when none is.
    static std::string CurrentPopup() {
        const auto* popup = Gui().GetCurrentPopup();
        return popup ? popup->GetGUIElemName() : std::string();
    }

    void Open(Popups popup) {
        Root().OpenPopup(popup);
        Frames(SETTLE);
    }

    void StartLevel(const std::string& id) {
        Levels().OpenLevel(id);
        Frames(SETTLE);
    }

    // A finger down on the element's centre this frame and up the next, as a player's tap.
    void Tap(const std::string& objectName) {
        const Platform::Object* object = engine.FindObject(objectName, false);
        ASSERT_NE(object, nullptr) << objectName << " is not on screen";
        TapOn(*object);
    }

    // Wherever the object stands now, shown or not.
    void TapOn(const Platform::Object& object) {
        const auto centre =
            Platform::RectTransform::Of(const_cast<Platform::Object&>(object)).GetScreenRect().Centre();
        backend.Queue(RawInputEvent{RawInputEvent::Kind::PointerDown, 0, centre, {}, {}});
        Frames(1);
        backend.Queue(RawInputEvent{RawInputEvent::Kind::PointerUp, 0, centre, {}, {}});
        Frames(1);
    }

    // Tapped, then long enough for what it set going to settle.
    void Press(const std::string& objectName) {
        Tap(objectName);
        Frames(SETTLE);
    }
};

} // namespace PopupsTest
