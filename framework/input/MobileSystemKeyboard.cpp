/*
 * Runs one on-screen keyboard dialogue as a routine. Opening stores the old text, opens the
 * keyboard and starts the routine, which each frame filters newly typed text, writes it back to
 * the keyboard and passes it on. It then checks the keyboard's status, and an ending status closes
 * the keyboard, calls the matching callback and finishes the routine. The old and current text
 * live in the object, so it follows one dialogue at a time.
 */
#include "framework/input/MobileSystemKeyboard.h"

#include "platform/core/Engine.h"

#include <utility>

namespace Vog::Input {
namespace {

constexpr std::string_view KEYBOARD_ROUTINE = "keyboard";

// Callers may leave out any callback; calling an empty std::function would throw.
void Call(const MobileSystemKeyboard::TextCallback& callback, const std::string& text) {
    if (callback) {
        callback(text);
    }
}

bool IsAsciiLetterOrDigit(char c) {
    // Bytes of multi-byte UTF-8 characters fall outside these ranges whether char is signed or
    // not, so an accented letter is dropped whole.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // For "  ab " the first kept index is 2 and the last 3, so two characters are taken; text of
    // spaces alone gives an empty string.
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

Platform::KeyboardSettings MobileSystemKeyboard::SettingsFor(KeyboardPreset preset) {
    using Platform::KeyboardType;
    struct Row {
        KeyboardType type;
        bool autocorrection;
        bool multiline;
        bool secure;
    };
    // The preset's number is the index, so rows must stay in the order of KeyboardPreset and a new
    // preset needs a row at its own number. NumbersPassword, 5, picks the last row: a secure
    // decimal pad.
    static constexpr Row ROWS[] = {
        {KeyboardType::Default, true, false, false},     {KeyboardType::Default, false, false, true},
        {KeyboardType::Default, false, true, false},     {KeyboardType::Default, true, true, false},
        {KeyboardType::DecimalPad, false, false, false}, {KeyboardType::DecimalPad, false, false, true},
    };
    const Row& row = ROWS[static_cast<int>(preset)];
    Platform::KeyboardSettings settings;
    settings.type = row.type;
    settings.autocorrection = row.autocorrection;
    settings.multiline = row.multiline;
    settings.secure = row.secure;
    return settings;
}

std::string MobileSystemKeyboard::Filter(const std::string& typed) {
    std::string kept;
    // The min turns "not found" into the text's length, so blank text gives an empty substring
    // where npos would make substr throw. For example, " a-b 1" becomes "ab 1".
    for (const char c : typed.substr(std::min(typed.find_first_not_of(" \t\r\n"), typed.size()))) {
        if (IsAsciiLetterOrDigit(c) || c == ' ') {
            kept += c;
        }
    }
    return kept;
}

void MobileSystemKeyboard::OpenKeyboard(KeyboardPreset preset, TextCallback onDone, TextCallback onCancel,
                                        TextCallback onUpdate, TextCallback onLostFocus,
                                        const std::string& oldTextArgument,
                                        const std::string& placeholderText, int charLimit) {
    oldText = oldTextArgument;
    // Starting from the same text the keyboard opens with means no update is reported until that
    // text changes.
    currentText = oldTextArgument;
    Platform::KeyboardSettings settings = SettingsFor(preset);
    settings.placeholder = placeholderText;
    settings.characterLimit = charLimit;
    Platform::Engine::Current().Keyboard().Open(oldText, std::move(settings));
    // A dialogue still being followed is stopped first, so two routines never share the text
    // fields.
    TryStopRoutine(std::string(KEYBOARD_ROUTINE));
    TryStartRoutine(std::string(KEYBOARD_ROUTINE), Follow({std::move(onDone), std::move(onCancel),
                                                           std::move(onUpdate), std::move(onLostFocus)}));
}

Platform::Routine MobileSystemKeyboard::Follow(Callbacks callbacks) {
    Platform::ScreenKeyboard& keyboard = Platform::Engine::Current().Keyboard();
    // The text typed in the frame that confirms still counts, so it is taken in before the outcome.
    while (true) {
        if (keyboard.Text() != currentText) {
            currentText = Filter(keyboard.Text());
            // Without writing the filtered text back, a rejected character would differ from
            // currentText every frame. Typing "!" after "ab" restores "ab" and still reports one
            // update.
            keyboard.SetText(currentText);
            Call(callbacks.onUpdate, currentText);
        }
        if (Report(keyboard, callbacks)) {
            co_return;
        }
        co_await Platform::Wait::NextFrame();
    }
}

bool MobileSystemKeyboard::Report(Platform::ScreenKeyboard& keyboard, const Callbacks& callbacks) {
    const Platform::KeyboardStatus status = keyboard.Status();
    if (status == Platform::KeyboardStatus::Done) {
        keyboard.Close();
        // Confirming an empty field returns the old text. Trimming happens for this outcome alone;
        // losing focus hands over the text as it stands.
        Call(callbacks.onDone, currentText.empty() ? oldText : Trimmed(currentText));
    } else if (status == Platform::KeyboardStatus::LostFocus) {
        keyboard.Close();
        Call(callbacks.onLostFocus, currentText);
    } else if (status == Platform::KeyboardStatus::Canceled) {
        keyboard.Close();
        if (!oldText.empty()) {
            // The update comes before the cancel, so a display that follows updates is back on the
            // old text by then; an empty old text skips it.
            Call(callbacks.onUpdate, oldText);
        }
        Call(callbacks.onCancel, oldText);
    } else {
        // Still typing, or closed by someone else: a closed keyboard ends the dialogue without a word.
        return status == Platform::KeyboardStatus::Closed;
    }
    return true;
}

} // namespace Vog::Input
