#pragma once
// ScreenKeyboard: the platform's on-screen keyboard over the back-end's text input. While it is open
// the text typed each frame is added to its text (up to the character limit), Backspace takes the last
// character off, Return confirms and Escape (the device Back key) cancels; losing the application's
// focus closes it as well. On desktop the "keyboard" is the physical one, with SDL's text input on.

#include "platform/input/Input.h"

#include <functional>
#include <string>

namespace Platform {

enum class KeyboardType { Default, DecimalPad };

struct KeyboardSettings {
    KeyboardType type = KeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    std::string placeholder;
    int characterLimit = 0; // 0: no limit
};

enum class KeyboardStatus { Closed, Visible, Done, Canceled, LostFocus };
GLOOMHALL_ENUM_NAMES(KeyboardStatus, Closed, Visible, Done, Canceled, LostFocus)

class ScreenKeyboard {
public:
    void Open(std::string startText, KeyboardSettings openedWith);
    // Once the status has told how the keyboard closed, the reader closes it for good.
    void Close();
    // Early in each frame, after the input has taken the frame's events.
    void Update(const Input& input);
    void LoseFocus();

    KeyboardStatus Status() const { return status; }
    bool IsOpen() const { return status == KeyboardStatus::Visible; }
    const std::string& Text() const { return text; }
    // The owner may rewrite what is shown (a filter); the limit still holds.
    void SetText(std::string newText);
    const KeyboardSettings& Settings() const { return settings; }

    // Shows or hides the system keyboard; the engine connects it to its back-end.
    std::function<void(bool)> showSystemKeyboard;

private:
    void Finish(KeyboardStatus how);
    void Clamp();

    KeyboardStatus status = KeyboardStatus::Closed;
    std::string text;
    KeyboardSettings settings;
};

} // namespace Platform
