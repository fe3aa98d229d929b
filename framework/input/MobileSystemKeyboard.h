#pragma once
// MobileSystemKeyboard: one dialogue with the platform's on-screen keyboard. It opens the keyboard
// with a preset, keeps what is typed to ASCII letters, digits and spaces, and reports the outcome
// through the callbacks: done, cancelled (the old text comes back) or focus lost.

#include "framework/managers/ComponentWrapper.h"
#include "platform/input/ScreenKeyboard.h"

#include <functional>
#include <string>

namespace Vog::Input {

enum class KeyboardPreset {
    Default = 0,
    Password = 1,
    Multiline = 2,
    MultilineAutocorrect = 3,
    NumbersOnly = 4,
    NumbersPassword = 5
};
GLOOMHALL_ENUM_NAMES(KeyboardPreset, Default, Password, Multiline, MultilineAutocorrect, NumbersOnly,
                     NumbersPassword)

class MobileSystemKeyboard : public Managers::ComponentWrapper {
public:
    using TextCallback = std::function<void(const std::string&)>;

    std::string currentText;
    std::string oldText;

    void OpenKeyboard(KeyboardPreset preset, TextCallback onDone, TextCallback onCancel,
                      TextCallback onUpdate, TextCallback onLostFocus, const std::string& oldTextArgument,
                      const std::string& placeholderText, int charLimit);

    static Platform::KeyboardSettings SettingsFor(KeyboardPreset preset);
    // Leading spaces dropped, and every character that is not an ASCII letter, digit or space.
    static std::string Filter(const std::string& typed);

private:
    struct Callbacks {
        TextCallback onDone;
        TextCallback onCancel;
        TextCallback onUpdate;
        TextCallback onLostFocus;
    };
    Platform::Routine Follow(Callbacks callbacks);
    // True once the keyboard has closed and the outcome is told.
    bool Report(Platform::ScreenKeyboard& keyboard, const Callbacks& callbacks);
};

} // namespace Vog::Input
