#pragma once
// SdlEventTranslator: turns SDL's events into the engine's back-end events: the mouse as finger 0,
// touches as fingers 1 and up, keys, typed text, pause, focus and the quit request. It keeps only the
// finger ids and the pause state, so a test can feed it hand-made SDL_Event values without a window.

#include "platform/backend/Backend.h"

#include <SDL.h>
#include <map>
#include <optional>
#include <utility>

namespace Platform {

// SDL's touch fingers carry large ids; the engine numbers them 1, 2, ... and reuses freed numbers,
// so a second tap after the first finger lifted is finger 1 again.
class FingerMap {
public:
    static constexpr int FIRST_TOUCH_FINGER = 1;

    int Press(SDL_TouchID touch, SDL_FingerID finger);
    std::optional<int> Find(SDL_TouchID touch, SDL_FingerID finger) const;
    // The finger's number, freed for the next press; none when that finger was never down.
    std::optional<int> Release(SDL_TouchID touch, SDL_FingerID finger);
    std::size_t Count() const { return ids.size(); }

private:
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> ids;
};

class SdlEventTranslator {
public:
    static constexpr int MOUSE_FINGER = 0;

    // `windowSize` in logical pixels scales SDL's normalised touch positions.
    std::optional<BackendEvent> Translate(const SDL_Event& event, Vector2 windowSize);
    const FingerMap& Fingers() const { return fingers; }

private:
    std::optional<BackendEvent> Mouse(const SDL_Event& event) const;
    std::optional<BackendEvent> Finger(const SDL_TouchFingerEvent& event, Vector2 windowSize);
    std::optional<BackendEvent> Window(const SDL_WindowEvent& event);
    // Minimising and going to the background both pause; the engine hears each change once.
    std::optional<BackendEvent> Pause(bool pause);

    FingerMap fingers;
    bool paused = false;
};

// Keys the game knows; none for the rest.
std::optional<Key> TranslateKey(SDL_Keycode key);

} // namespace Platform
