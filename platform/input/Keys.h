/*
 * Defines the key identifiers that raw input events carry and Input keeps in its sets, together
 * with their name list.
 */
#pragma once
// Keyboard keys the game and the developer tools use. The device Back key arrives as Escape.

#include "platform/services/EnumNames.h"

namespace Platform {

enum class Key {
    // Zero, and the default key of a raw event.
    Unknown,
    // Order fixes the values: A is 1 and Alpha0 is 27, so an insertion shifts every later key.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Return, Space, Tab, Backspace, Delete, BackQuote,
    UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Repeats the enumerators by hand; a key added or renamed above must be changed here too.
GLOOMHALL_ENUM_NAMES(Key, Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Return, Space, Tab, Backspace, Delete, BackQuote,
    UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)

} // namespace Platform
