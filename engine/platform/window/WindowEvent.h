#pragma once
// What the window reports each frame, as plain structs: one tagged record per event,
// with the fields of its kind filled in. Positions are in drawable pixels (origin top
// left, y down), fingers in 0..1 of the drawable both ways.

#include "engine/platform/window/Key.h"

#include <cstdint>

namespace engine::platform {

enum class WindowEventType : std::uint8_t {
    Quit,        // the player closed the window or the system asked the game to end
    FocusLost,   // another window has the keyboard
    FocusGained, // the keyboard is ours again
    Hidden,      // minimised or hidden: nothing of the game is on screen
    Shown,       // restored or shown again
    Suspending,  // the system is about to send the app to the background (phones)
    Resumed,     // the system brought the app back to the foreground
    Resized,     // the drawable size changed
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMotion,
    FingerDown,
    FingerMotion,
    FingerUp,
};

enum class MouseButton : std::uint8_t { Left, Middle, Right, Other };

struct ResizeEvent {
    int width = 0; // drawable pixels
    int height = 0;
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool repeat = false; // sent again while held
};

struct MouseEvent {
    MouseButton button = MouseButton::Left; // for down and up
    float x = 0, y = 0;                     // drawable pixels
    float dx = 0, dy = 0;                   // for motion
};

struct FingerEvent {
    std::int64_t finger = 0; // stays the same from down to up
    float x = 0, y = 0;      // 0..1 of the drawable, y down
    float dx = 0, dy = 0;    // for motion, same units
    float pressure = 1;
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    ResizeEvent resize;
    KeyEvent key;
    MouseEvent mouse;
    FingerEvent finger;
};

} // namespace engine::platform
