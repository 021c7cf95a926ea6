#include "engine/platform/window/Key.h"

#include <array>

namespace engine::platform {

namespace {

// clang-format off
constexpr std::array<const char*, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Space", "Enter", "Escape", "Backspace", "Tab", "Delete", "Home", "End", "PageUp", "PageDown",
    "-", "=", ",", ".", "/",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Back",
};
// clang-format on

} // namespace

// Key::Count and larger values fall outside the table and give "Unknown" instead of reading past
// its end.
const char* KeyName(Key key) {
    auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : "Unknown";
}

} // namespace engine::platform
