/*
 * Edits a text from each frame's input while the status is Visible, then leaves a status telling
 * the reader how the session ended. Every path that sets or extends the text ends in Clamp, which
 * keeps the character limit.
 */
#include "platform/input/ScreenKeyboard.h"

#include "platform/text/Utf8.h"

namespace Platform {
namespace {

// Where letter `index` begins; the text's end when it has no more letters.
std::size_t LetterStart(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t letter = 0; letter < index && at < text.size(); ++letter) {
        at = Utf8::Next(text, at);
    }
    return at;
}

} // namespace

void ScreenKeyboard::Open(std::string startText, KeyboardSettings openedWith) {
    settings = std::move(openedWith);
    text = std::move(startText);
    Clamp();
    status = KeyboardStatus::Visible;
    if (showSystemKeyboard) {
        showSystemKeyboard(true);
    }
}

void ScreenKeyboard::Close() {
    // After Finish the system keyboard is already hidden, so only a session still open hides it
    // here.
    if (status == KeyboardStatus::Visible && showSystemKeyboard) {
        showSystemKeyboard(false);
    }
    status = KeyboardStatus::Closed;
}

void ScreenKeyboard::Update(const Input& input) {
    if (!IsOpen()) {
        return;
    }
    // Escape comes first: text typed in the same frame is dropped and Return is ignored.
    if (input.GetKeyDown(Key::Escape)) {
        Finish(KeyboardStatus::Canceled);
        return;
    }
    text += input.TextTyped();
    // Runs after the typed text is added, so "ab" and Backspace in one frame add just "a".
    if (input.GetKeyDown(Key::Backspace) && !text.empty()) {
        text.erase(LetterStart(text, Utf8::Count(text) - 1));
    }
    Clamp();
    if (input.GetKeyDown(Key::Return)) {
        Finish(KeyboardStatus::Done);
    }
}

void ScreenKeyboard::LoseFocus() {
    if (IsOpen()) {
        Finish(KeyboardStatus::LostFocus);
    }
}

void ScreenKeyboard::SetText(std::string newText) {
    text = std::move(newText);
    Clamp();
}

void ScreenKeyboard::Finish(KeyboardStatus how) {
    status = how;
    if (showSystemKeyboard) {
        showSystemKeyboard(false);
    }
}

void ScreenKeyboard::Clamp() {
    if (settings.characterLimit <= 0) {
        return;
    }
    // With limit 3, "abcde" is cut to "abc"; for a shorter text the start found is its end, and
    // nothing is erased.
    text.erase(LetterStart(text, static_cast<std::size_t>(settings.characterLimit)));
}

} // namespace Platform
