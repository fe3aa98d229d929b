/*
 * Feeds hand-built SDL events to SdlEventTranslator and compares what comes out, as text, with a
 * table of expected lines. The builders fill in just the SDL_Event fields a case needs. Each table
 * entry plays its events in order through one translator, because finger numbers and the paused
 * state carry over from one event to the next. Describe turns every result into a line, an empty
 * one included, so inputs and outputs stay paired. A separate test checks the key mapping, which
 * needs no translator.
 */
#include "platform/backend/sdl/SdlEventTranslator.h"

#include "platform/services/EnumNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Platform::BackendEvent;
using Platform::Key;
using Platform::RawInputEvent;
using Platform::SdlEventTranslator;
using Platform::Vector2;

// Width and height differ so that swapped axes show: a finger at (0.5, 0.25) must land at 270,240,
// where a swap would give 480,135.
constexpr Vector2 WINDOW{540, 960};

// The id in which tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it
// makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    // Filled by position, so the values must keep the order of SDL_MouseButtonEvent: type,
    // timestamp, window, mouse, button, state, clicks, padding, x, y.
    event.button = {
        type, 0, 1, which, button, type == SDL_MOUSEBUTTONDOWN ? Uint8(SDL_PRESSED) : Uint8(SDL_RELEASED),
        1,    0, x, y};
    return event;
}

// Here buttons is a mask of what is held during the move, not a button number as in MouseButton;
// pass 0 for a mouse that only hovers.
SDL_Event MouseMotion(int x, int y, Uint32 buttons = SDL_BUTTON_LMASK, Uint32 which = 0) {
    SDL_Event event{};
    event.motion = {SDL_MOUSEMOTION, 0, 1, which, buttons, x, y, 0, 0};
    return event;
}

// x and y are fractions of the window, from 0 to 1, as SDL reports touches. The default touch
// device is an ordinary one, distinct from SDL_MOUSE_TOUCHID, which marks touches made from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event event{};
    // After the position come a movement of zero, full pressure and the window's id.
    event.tfinger = {type, 0, touch, finger, x, y, 0, 0, 1, 1};
    return event;
}

SDL_Event KeyPress(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    // Non-zero marks the repeats SDL sends while a key is held down.
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; a longer string would be cut to fit and still end
    // in a null.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}

// SDL carries a window's new size in data1 and data2; events without a size leave both at 0.
SDL_Event Window(Uint8 what, Sint32 width = 0, Sint32 height = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// One line per event, so a failing case prints what came out next to what was expected.
std::string Describe(const std::optional<BackendEvent>& event) {
    // An event that yields nothing still gets a line, which keeps the produced list as long as the
    // list of events.
    if (!event) {
        return "-";
    }
    if (const auto* input = std::get_if<RawInputEvent>(&*event)) {
        using Kind = RawInputEvent::Kind;
        switch (input->kind) {
        case Kind::KeyDown:
            return "key down " + std::string(Platform::EnumNames<Key>::ToString(input->key));
        case Kind::KeyUp:
            return "key up " + std::string(Platform::EnumNames<Key>::ToString(input->key));
        case Kind::Text:
            return "text " + input->text;
        default:
            // Indexed by the kind's number, so the pointer kinds must be values 0 to 3 of Kind, in
            // this order.
            static constexpr const char* POINTER[] = {"down", "move", "up", "cancel"};
            // Positions lose their fraction here, so expected lines are written in whole pixels.
            return std::string(POINTER[int(input->kind)]) + " " + std::to_string(input->fingerId) + " at " +
                   std::to_string(int(input->position.x)) + "," + std::to_string(int(input->position.y));
        }
    }
    if (const auto* pause = std::get_if<Platform::AppPauseEvent>(&*event)) {
        return pause->paused ? "pause" : "resume";
    }
    if (const auto* focus = std::get_if<Platform::AppFocusEvent>(&*event)) {
        return focus->focused ? "focus gained" : "focus lost";
    }
    if (const auto* resize = std::get_if<Platform::AppResizeEvent>(&*event)) {
        return "resize " + std::to_string(int(resize->size.x)) + "x" + std::to_string(int(resize->size.y));
    }
    // Reached by whatever the checks above did not match; a new kind of BackendEvent needs its own
    // branch or it would print as a quit.
    return "quit";
}

// One case: expected holds one line for each event, in the same order. The name becomes part of
// the test's name, so it must be unique and made of letters, digits and underscores.
struct Sequence {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

class SdlEventSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(SdlEventSequence, TranslatesToEngineEvents) {
    // One translator for the whole sequence, since a later event's result may depend on earlier
    // ones; a new one for each case, so no case sees another's fingers or pause.
    SdlEventTranslator translator;
    std::vector<std::string> produced;
    for (const SDL_Event& event : GetParam().events) {
        produced.push_back(Describe(translator.Translate(event, WINDOW)));
    }
    EXPECT_EQ(produced, GetParam().expected);
}

// In the reuse case finger 500 takes number 1 and 600 takes 2; lifting 500 frees 1, which 700
// gets, and 800 gets 3 because 600 still holds 2. Number 0 belongs to the mouse. In the pause case
// minimising pauses first, so going to the background adds nothing; coming to the foreground
// resumes, so the restore that follows adds nothing either.
const Sequence SEQUENCES[] = {
    {"MouseIsFingerZeroWhileTheLeftButtonIsDown",
     {MouseMotion(5, 5, 0), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
      MouseButton(SDL_MOUSEBUTTONUP, 31, 41), MouseMotion(50, 50, 0)},
     {"-", "down 0 at 10,20", "move 0 at 30,40", "up 0 at 31,41", "-"}},
    {"OtherMouseButtonsAreNotFingers",
     {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), MouseMotion(12, 22, SDL_BUTTON_RMASK),
      MouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT)},
     {"-", "-", "-"}},
    {"MouseEventsMadeFromTouchesAreDropped",
     {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
      MouseMotion(30, 40, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID),
      MouseButton(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
     {"-", "-", "-"}},
    {"TouchesMadeFromTheMouseAreDropped",
     {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
      Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
     {"-", "-"}},
    {"TouchPositionsAreScaledToTheWindow",
     {Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 9001, 0.1f, 1.0f),
      Finger(SDL_FINGERUP, 9001, 0.1f, 1.0f)},
     {"down 1 at 270,240", "move 1 at 54,960", "up 1 at 54,960"}},
    {"FreedFingerNumbersAreReused",
     {Finger(SDL_FINGERDOWN, 500, 0, 0), Finger(SDL_FINGERDOWN, 600, 0, 0), Finger(SDL_FINGERUP, 500, 0, 0),
      Finger(SDL_FINGERDOWN, 700, 0, 0), Finger(SDL_FINGERMOTION, 600, 1, 0),
      Finger(SDL_FINGERDOWN, 800, 0, 0)},
     {"down 1 at 0,0", "down 2 at 0,0", "up 1 at 0,0", "down 1 at 0,0", "move 2 at 540,0", "down 3 at 0,0"}},
    {"SameFingerOnTwoTouchDevicesIsTwoFingers",
     {Finger(SDL_FINGERDOWN, 0, 0, 0, 1), Finger(SDL_FINGERDOWN, 0, 0, 0, 2),
      Finger(SDL_FINGERUP, 0, 0, 0, 2)},
     {"down 1 at 0,0", "down 2 at 0,0", "up 2 at 0,0"}},
    {"FingersNeverSeenGoingDownAreIgnored",
     {Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)},
     {"-", "-"}},
    {"KeysArePressedOnceAndReleased",
     {KeyPress(SDLK_a), KeyPress(SDLK_a, SDL_KEYDOWN, 1), KeyPress(SDLK_a, SDL_KEYUP)},
     {"key down A", "-", "key up A"}},
    {"AndroidBackIsEscape",
     {KeyPress(SDLK_AC_BACK), KeyPress(SDLK_AC_BACK, SDL_KEYUP)},
     {"key down Escape", "key up Escape"}},
    {"KeysTheGameDoesNotKnowAreDropped",
     {KeyPress(SDLK_CAPSLOCK), KeyPress(SDLK_F13), KeyPress(SDLK_KP_5)},
     {"-", "-", "-"}},
    {"TypedTextArrivesWhole", {Typed("h\xC3\xA9!")}, {"text h\xC3\xA9!"}},
    {"MinimisingAndBackgroundPauseOnce",
     {Window(SDL_WINDOWEVENT_MINIMIZED), Plain(SDL_APP_WILLENTERBACKGROUND),
      Plain(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_RESTORED), Plain(SDL_APP_WILLENTERBACKGROUND),
      Plain(SDL_APP_DIDENTERFOREGROUND)},
     {"pause", "-", "resume", "-", "pause", "resume"}},
    {"RestoringAWindowThatWasNotMinimisedDoesNotResume",
     {Window(SDL_WINDOWEVENT_MAXIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
     {"-", "-"}},
    {"FocusAndQuit",
     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_CLOSE),
      Plain(SDL_QUIT)},
     {"focus lost", "focus gained", "-", "quit"}},
    // A drag of the window's edge sends both; the size change alone also comes when the program
    // itself resizes, so that one is the one reported.
    {"ResizingReportsTheNewSizeOnce",
     {Window(SDL_WINDOWEVENT_RESIZED, 1080, 2340), Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 2340),
      Window(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 540)},
     {"-", "resize 1080x2340", "resize 960x540"}},
};

INSTANTIATE_TEST_SUITE_P(Sdl, SdlEventSequence, ::testing::ValuesIn(SEQUENCES),
                         [](const auto& info) { return std::string(info.param.name); });

// Letters, digits and function keys are sampled at the first, a middle and the last of their
// range, to catch a range that is off by one at an end. Both Enter keys must give Return.
TEST(SdlKeyTranslation, MapsEveryKeyTheGameKnows) {
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_a, "A"},
        {SDLK_m, "M"},
        {SDLK_z, "Z"},
        {SDLK_0, "Alpha0"},
        {SDLK_5, "Alpha5"},
        {SDLK_9, "Alpha9"},
        {SDLK_F1, "F1"},
        {SDLK_F7, "F7"},
        {SDLK_F12, "F12"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_RETURN, "Return"},
        {SDLK_KP_ENTER, "Return"},
        {SDLK_SPACE, "Space"},
        {SDLK_TAB, "Tab"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_DELETE, "Delete"},
        {SDLK_BACKQUOTE, "BackQuote"},
        {SDLK_UP, "UpArrow"},
        {SDLK_DOWN, "DownArrow"},
        {SDLK_LEFT, "LeftArrow"},
        {SDLK_RIGHT, "RightArrow"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_HOME, "Home"},
        {SDLK_END, "End"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_RSHIFT, "RightShift"},
        {SDLK_LCTRL, "LeftControl"},
        {SDLK_RCTRL, "RightControl"},
        {SDLK_LALT, "LeftAlt"},
        {SDLK_RALT, "RightAlt"},
    };
    for (const auto& [sdlKey, name] : keys) {
        const auto key = Platform::TranslateKey(sdlKey);
        // A key without a translation reads as "nothing", so the failure names the key instead of
        // dereferencing an empty optional.
        EXPECT_EQ(key ? std::string(Platform::EnumNames<Key>::ToString(*key)) : "nothing", name)
            << SDL_GetKeyName(sdlKey);
    }
}

} // namespace
