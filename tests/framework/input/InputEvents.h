#pragma once
// Raw keyboard events as a back-end queues them, for the suites that press keys and type text.

#include "platform/input/Input.h"

#include <string>

namespace InputTest {

inline Platform::RawInputEvent KeyEvent(Platform::RawInputEvent::Kind kind, Platform::Key key) {
    Platform::RawInputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}
inline Platform::RawInputEvent KeyDown(Platform::Key key) {
    return KeyEvent(Platform::RawInputEvent::Kind::KeyDown, key);
}
inline Platform::RawInputEvent KeyUp(Platform::Key key) {
    return KeyEvent(Platform::RawInputEvent::Kind::KeyUp, key);
}
inline Platform::RawInputEvent Typed(std::string text) {
    Platform::RawInputEvent event;
    event.kind = Platform::RawInputEvent::Kind::Text;
    event.text = std::move(text);
    return event;
}

} // namespace InputTest
