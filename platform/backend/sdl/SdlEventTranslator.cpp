/*
 * Turns one SDL event at a time into at most one back-end event, or nothing when the game has no
 * use for it. Translate picks a handler by event type: keys go through lookup tables, while mouse
 * and touch both become pointer events told apart by a finger number. Two things are remembered
 * between calls, the numbers given to fingers now pressed and whether the app is paused, so events
 * must be passed in the order they arrived.
 */
#include "platform/backend/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <iterator>

namespace Platform {
namespace {

using Kind = RawInputEvent::Kind;

// Several SDL keys may share one of ours, as both Return keys do. Keys found neither here nor in
// the runs below are dropped.
constexpr std::pair<SDL_Keycode, Key> NAMED_KEYS[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape}, // Android's Back key
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_BACKQUOTE, Key::BackQuote},
    {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},
    {SDLK_LEFT, Key::LeftArrow},
    {SDLK_RIGHT, Key::RightArrow},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
};

// Letters, digits and function keys are runs in both SDL's and our numbering.
struct KeyRun {
    // Both ends belong to the run.
    SDL_Keycode first;
    SDL_Keycode last;
    // The key that `first` maps to; the rest follow by offset, so Key must list the run without
    // gaps and in the same order.
    Key firstKey;
};
constexpr KeyRun KEY_RUNS[] = {
    {SDLK_a, SDLK_z, Key::A},
    {SDLK_0, SDLK_9, Key::Alpha0},
    {SDLK_F1, SDLK_F12, Key::F1},
};

// For mouse and touch alike; the key and text fields are left at their defaults.
RawInputEvent Pointer(Kind kind, int finger, Vector2 position) {
    return {kind, finger, position, {}, {}};
}

std::optional<BackendEvent> KeyEvent(const SDL_KeyboardEvent& event) {
    const auto key = TranslateKey(event.keysym.sym);
    if (!key || event.repeat != 0) {
        return std::nullopt; // a held key is pressed once, not once per auto-repeat
    }
    // Finger and position mean nothing for a key, so they stay zero.
    return RawInputEvent{event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, *key, {}};
}

} // namespace

std::optional<Key> TranslateKey(SDL_Keycode key) {
    for (const KeyRun& run : KEY_RUNS) {
        if (key >= run.first && key <= run.last) {
            // For SDLK_c the offset from SDLK_a is 2, which gives the second key after Key::A.
            return static_cast<Key>(static_cast<int>(run.firstKey) + (key - run.first));
        }
    }
    const auto named = std::find_if(std::begin(NAMED_KEYS), std::end(NAMED_KEYS),
                                    [key](const auto& entry) { return entry.first == key; });
    return named == std::end(NAMED_KEYS) ? std::nullopt : std::optional<Key>(named->second);
}

// Gives the finger the lowest free number from FIRST_TOUCH_FINGER up. With two fingers down and
// the first one lifted, the next press takes the first number again while the second keeps its
// own. The map is keyed by device and finger together, as two devices may use the same finger id.
int FingerMap::Press(SDL_TouchID touch, SDL_FingerID finger) {
    if (const auto known = Find(touch, finger)) {
        return *known; // its release went missing; it is still the same finger
    }
    int id = FIRST_TOUCH_FINGER;
    while (std::any_of(ids.begin(), ids.end(), [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    ids[{touch, finger}] = id;
    return id;
}

// Looks up without adding an entry, so asking about an unknown finger does not use up a number.
std::optional<int> FingerMap::Find(SDL_TouchID touch, SDL_FingerID finger) const {
    const auto found = ids.find({touch, finger});
    return found == ids.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> FingerMap::Release(SDL_TouchID touch, SDL_FingerID finger) {
    // The number must be read before the entry goes. For an unknown finger the erase does nothing
    // and the result is empty.
    const auto id = Find(touch, finger);
    ids.erase({touch, finger});
    return id;
}

// The window size is needed for touches alone, which SDL reports as fractions of the window; mouse
// positions already come in window coordinates.
std::optional<BackendEvent> SdlEventTranslator::Translate(const SDL_Event& event, Vector2 windowSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return Mouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return Finger(event.tfinger, windowSize);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return KeyEvent(event.key);
    case SDL_TEXTINPUT:
        return RawInputEvent{Kind::Text, 0, {}, Key::Unknown, event.text.text};
    case SDL_WINDOWEVENT:
        return Window(event.window);
    case SDL_APP_WILLENTERBACKGROUND:
        return Pause(true);
    case SDL_APP_DIDENTERFOREGROUND:
        return Pause(false);
    case SDL_QUIT:
        return AppQuitRequest{};
    default:
        return std::nullopt;
    }
}

std::optional<BackendEvent> SdlEventTranslator::Mouse(const SDL_Event& event) const {
    if (event.type == SDL_MOUSEMOTION) {
        // Touch screens also send mouse events made from the touch; the finger events already tell it.
        if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) {
            return std::nullopt;
        }
        // Reached only with the left button held, so mere hovering sends nothing and a move
        // belongs to a press.
        return Pointer(Kind::PointerMove, MOUSE_FINGER, {float(event.motion.x), float(event.motion.y)});
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
    }
    const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
    return Pointer(kind, MOUSE_FINGER, {float(event.button.x), float(event.button.y)});
}

std::optional<BackendEvent> SdlEventTranslator::Finger(const SDL_TouchFingerEvent& event,
                                                       Vector2 windowSize) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return std::nullopt; // touches made up from the mouse; the mouse is finger 0 already
    }
    // In a 540 by 960 window, a touch at 0.25, 0.5 becomes 135, 480.
    const Vector2 position{event.x * windowSize.x, event.y * windowSize.y};
    if (event.type == SDL_FINGERDOWN) {
        return Pointer(Kind::PointerDown, fingers.Press(event.touchId, event.fingerId), position);
    }
    // Lifting the finger frees its number for the next press; a motion only looks it up.
    const auto id = event.type == SDL_FINGERUP ? fingers.Release(event.touchId, event.fingerId)
                                               : fingers.Find(event.touchId, event.fingerId);
    // A motion or release whose press was not recorded has no number, so it is dropped.
    if (!id) {
        return std::nullopt;
    }
    return Pointer(event.type == SDL_FINGERUP ? Kind::PointerUp : Kind::PointerMove, *id, position);
}

std::optional<BackendEvent> SdlEventTranslator::Window(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising shares its state with the move to the background, so a device that reports
        // both pauses the game once.
        return Pause(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return Pause(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return AppFocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return AppFocusEvent{false};
    // SDL sends this for each change of size, whether the user or the program made it;
    // SDL_WINDOWEVENT_RESIZED may follow for the same change and falls to the default.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return AppResizeEvent{{float(event.data1), float(event.data2)}};
    default:
        return std::nullopt;
    }
}

// Passes on changes only. Maximising a window that is not paused asks for false while `paused` is
// false, and so sends nothing.
std::optional<BackendEvent> SdlEventTranslator::Pause(bool pause) {
    if (pause == paused) {
        return std::nullopt;
    }
    paused = pause;
    return AppPauseEvent{pause};
}

} // namespace Platform
