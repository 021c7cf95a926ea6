#pragma once
// The keys the game and its developer testing mode listen to, in our own names so
// that no backend's key codes leak past the window layer.

#include <cstdint>

namespace engine::platform {

// clang-format off
enum class Key : std::uint16_t {
    Unknown = 0,
    // Letters and digits
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    // Movement and editing
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab, Delete, Home, End, PageUp, PageDown,
    Minus, Equals, Comma, Period, Slash,
    // Modifiers
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    // Function keys (the testing mode uses some of them)
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The phone's back button
    Back,
    Count
};
// clang-format on

// A short readable name ("A", "Space", "F3"), for logs and key-binding texts.
const char* KeyName(Key key);

} // namespace engine::platform
