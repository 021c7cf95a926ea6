#pragma once
// The input-action layer: named controls that hold a value, and actions bound to them.
//
// A control is named by a path such as "<Gamepad>/leftStick". On-screen controls (the floating
// stick) send 2D values to a path; an action bound to that path reads the value back. The keyboard
// paths "<Keyboard>/wasd" and "<Keyboard>/arrows" read the keys as a 2D value, so a desktop build
// can fly with the keys. When several bindings of an action are actuated, the strongest wins.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Keyboard;
}

namespace engine::input {

// --- Control values -------------------------------------------------------------------------------
class Controls {
public:
    void SendValue(std::string_view path, vec2 value); // what an on-screen control does
    vec2 ReadVec2(std::string_view path) const;        // (0, 0) for a path nobody sent to
    void Reset() { values_.clear(); }

private:
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, vec2, PathHash, std::equal_to<>> values_;
};

// --- Actions --------------------------------------------------------------------------------------
struct InputActionBinding {
    std::string name = "Move";
    std::vector<std::string> bindings{"<Gamepad>/leftStick", "<Keyboard>/wasd", "<Keyboard>/arrows"};
};

class InputAction {
public:
    explicit InputAction(const InputActionBinding* desc = nullptr) : desc_(desc) {}
    bool exists() const { return desc_ != nullptr; }
    // The action's 2D value now: the strongest of its bindings, each axis in -1..1.
    vec2 ReadVec2() const;

private:
    const InputActionBinding* desc_; // inside the owner's list: use the action at once, keep no copy
};

// The input-action component on an object (the airship): its authored actions, "Move" by default.
class PlayerInput : public Component {
public:
    std::vector<InputActionBinding> actions{InputActionBinding{}};
    // The action of that name, or an action that reads (0, 0) when there is none.
    InputAction FindAction(std::string_view name) const;
};

// The 2D value of a keyboard path at the keys held now; (0, 0) for any other path.
vec2 ReadKeyboardVec2(const Keyboard& keys, std::string_view path);

} // namespace engine::input
